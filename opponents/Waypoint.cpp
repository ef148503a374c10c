#include "opponents/Waypoint.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "opponents/NPC.h"

using namespace eng;

REGISTER_COMPONENT(Waypoint) {
    t.field("pathID", &Waypoint::pathID).field("nextTarget", &Waypoint::nextTarget).field("teleport", &Waypoint::teleport);
    t.field("mask", &Waypoint::mask).field("radius", &Waypoint::radius).field("visitDelay", &Waypoint::visitDelay);
    t.field("lastVisitor", &Waypoint::lastVisitor).field("lastVisitTime", &Waypoint::lastVisitTime);
    t.field("debugCount", &Waypoint::debugCount);
    t.op("MyTriggerEnter", &Waypoint::MyTriggerEnter);
}

namespace {
const Name kCivilian("Civilian");
constexpr float kCheckPeriod = 0.04f;
constexpr float kCarReach = 6;  // m from a car's middle to the farthest of its colliders
Collider* gNear[32];
}  // namespace

void Waypoint::SetNextTarget(int id, GameObject* seuraava, bool useTeleport) {
    pathID = id;
    nextTarget = seuraava ? Handle<Transform>(seuraava->transform()) : Handle<Transform>();
    teleport = useTeleport;
}

void Waypoint::Start() {
    lastVisitor.reset();
    radius = transform()->localScale().x / 2;
    InvokeRepeating("MyTriggerEnter", 0, kCheckPeriod);
}

// Most markers have no civilian car anywhere near, and a look for colliders every 0.04 s at
// each of them cost the traffic more than its driving: colliders are looked for only where a
// car's middle is near enough for one of its colliders to reach into the radius.
bool Waypoint::CivilianNear() const {
    const Vector3 here = transform()->position();
    const float reach = radius + kCarReach;
    for (const NPC* npc : NPC::Civilians())
        if ((npc->transform()->position() - here).sqrMagnitude() <= reach * reach) return true;
    return false;
}

void Waypoint::MyTriggerEnter() {
    Transform* next = nextTarget.get();
    if (!next || !CivilianNear()) return;
    const int n = Physics::OverlapSphereNonAlloc(transform()->position(), radius, gNear, 32, mask,
                                                 QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i) {
        GameObject* own = gNear[i]->gameObject();
        GameObject* root = own->transform()->root()->gameObject();
        if (!root->CompareTag(kCivilian)) continue;
        if (own == lastVisitor.get() && Time::time() - lastVisitTime < visitDelay) continue;
        lastVisitor = own;
        lastVisitTime = Time::time();
        ++debugCount;
        NPC* npc = root->GetComponent<NPC>();
        if (!npc || npc->pathID != pathID) continue;
        if (teleport) npc->TeleportTarget(next);
        else npc->ChangeTarget(next);
    }
}
