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

void Waypoint::MyTriggerEnter() {
    Transform* next = nextTarget.get();
    if (!next) return;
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
