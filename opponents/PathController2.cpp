/*
 * Lays markers along a road, links them into a loop and keeps a pool of cars that drive from
 * marker to marker. Awake sizes the marker slots, and Start fills them, links them and builds the
 * pool, so later code can rely on one index meaning the same slot in sijainnitMaassa and
 * waypointit. Update then makes timed attempts: PlaceNearPlayer sets lahinIndex and spawnIndex_,
 * and PlaceAgain puts a free car there. Slots may be empty, which is why an index goes through
 * Marked before its marker is used.
 */
#include "opponents/PathController2.h"

#include <cmath>
#include <string>

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/physics/physics.h"
#include "engine/core/time.h"
#include "engine/tween/path.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "opponents/CurrentVisibility.h"
#include "opponents/NPC.h"
#include "opponents/Waypoint.h"
#include "opponents/traffic_spots.h"

using namespace eng;

REGISTER_COMPONENT(PathController2) {
    t.field("controlPath", &PathController2::controlPath).field("waypointDist", &PathController2::waypointDist);
    t.field("waypointti", &PathController2::waypointti).field("common", &PathController2::common);
    t.field("uncommon", &PathController2::uncommon).field("rare", &PathController2::rare);
    t.field("rareProbability", &PathController2::rareProbability);
    t.field("uncommonProbability", &PathController2::uncommonProbability);
    t.field("spawnCount", &PathController2::spawnCount).field("rayLength", &PathController2::rayLength);
    t.field("groundLayer", &PathController2::groundLayer).field("heightOffset", &PathController2::heightOffset);
    t.field("spawnDelay", &PathController2::spawnDelay).field("pooledObjects", &PathController2::pooledObjects);
    t.field("sijaintienMaara", &PathController2::sijaintienMaara).field("waypointit", &PathController2::waypointit);
    t.field("lastSpawn", &PathController2::lastSpawn).field("lahinIndex", &PathController2::lahinIndex);
    t.field("areaClear", &PathController2::areaClear).field("floorPosition", &PathController2::floorPosition);
    t.op("PlaceAgain", &PathController2::PlaceAgain);
}

namespace {
constexpr float kPoolSpotRadius = 3;
constexpr float kPlaceSpotRadius = 5;
}  // namespace

int PathController2::MarkerCount(float pathLength, float dist) {
    // Written as negated comparisons so that a NaN gives 0 as well, and Start then refuses the
    // path.
    if (!(dist > 0) || !(pathLength > 0)) return 0;
    // A 95 m path at 10 m spacing is 9.5 and gives 10 markers; 85 m is 8.5 and gives 8.
    return static_cast<int>(std::nearbyint(pathLength / dist));  // the default rounding: halves to even
}

void PathController2::Awake() {
    sijaintienMaara = MarkerCount(Paths::PathLength(controlPath), waypointDist);
    sijainnitMaassa.assign(sijaintienMaara, Vector3{});
    waypointit.assign(sijaintienMaara, Handle<GameObject>());
}

bool PathController2::Marked(int index) const {
    // The bounds are tested first, so callers may pass an index outside the slots.
    return index >= 0 && index < static_cast<int>(waypointit.size()) && waypointit[index];
}

void PathController2::Start() {
    if (!traffic::TrafficOn()) {
        Destroy(this);
        return;
    }
    if (common.empty()) {
        Debug::Log("PathController2 ", gameObject()->name(), ": no common cars; no traffic on this path");
        Destroy(this);
        return;
    }
    const GameObject* marker = waypointti.get();
    if (sijaintienMaara < 2 || !marker) {
        Debug::Log("PathController2 ", gameObject()->name(), ": ", sijaintienMaara,
                   " markers or no marker template; no traffic on this path");
        Destroy(this);
        return;
    }
    for (int a = 0; a < sijaintienMaara; ++a) {
        // Divides by the count, not by the count less one, so ten markers sit at 0 to 0.9 and none
        // at the path's end.
        const float t = static_cast<float>(a) / static_cast<float>(sijaintienMaara);
        Vector3 ground;
        if (!traffic::GroundBelow(Paths::PointOnPath(controlPath, t), rayLength, groundLayer, ground)) continue;
        sijainnitMaassa[a] = ground;
        GameObject* copy = Instantiate(marker, ground, Quaternion::identity());
        copy->setName("waypoint_" + std::to_string(a));
        waypointit[a] = copy;
    }
    // Links over the markers that found ground; the last one teleports back to the first.
    int first = -1, previous = -1;
    // Each marker is linked when the next one with ground turns up, which bridges the gaps: with
    // slots 0, 1 and 3 filled, 1 leads to 3 and 3 teleports to 0.
    for (int a = 0; a < sijaintienMaara; ++a) {
        if (!Marked(a)) continue;
        if (previous >= 0)
            if (Waypoint* wp = waypointit[previous]->GetComponent<Waypoint>())
                wp->SetNextTarget(wp->pathID, waypointit[a].get(), false);
        if (first < 0) first = a;
        previous = a;
    }
    if (previous >= 0)
        if (Waypoint* wp = waypointit[previous]->GetComponent<Waypoint>())
            wp->SetNextTarget(wp->pathID, waypointit[first].get(), true);

    // One car at most per marker and none for the last slot: 20 wanted cars on 10 markers become
    // 9.
    spawnCount = Mathf::Min(spawnCount, sijaintienMaara - 1);
    for (int i = 0; i < spawnCount; ++i) {
        if (!Marked(i) || !Marked(NextOf(i))) continue;
        const Vector3 at = waypointit[i]->transform()->position();
        if (traffic::StandingCarNear(at, kPoolSpotRadius)) continue;
        const std::vector<TemplateRef>* list =
            traffic::DrawRarity(common, uncommon, rare, rareProbability, uncommonProbability);
        const GameObject* original = list ? traffic::DrawTemplate(*list) : nullptr;
        if (!original) continue;
        Vector3 ahead = waypointit[NextOf(i)]->transform()->position() - at;
        ahead.y = 0;
        const Quaternion facing = ahead.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(ahead) : Quaternion::identity();
        // The pool cars are left inactive; they come onto the road one at a time through
        // PlaceAgain.
        GameObject* car = InstantiateInactive(original, at + Vector3::up() * heightOffset, facing);
        car->setName("civiili_" + std::to_string(i));
        if (NPC* npc = car->GetComponent<NPC>()) {
            npc->target = Handle<Transform>(waypointit[NextOf(i)]->transform());
            npc->leavesFarUnseen = true;
        }
        pooledObjects.emplace_back(car);
    }
}

// The marker after `index` along the path; after the last one, the second marker (the car
// is teleported to the first and heads on from there). Slots without a marker are skipped.
int PathController2::NextOf(int index) const {
    const int n = static_cast<int>(waypointit.size());
    for (int step = 1; step <= n; ++step) {
        int next = index + step;
        // With 10 slots, index 9 steps to 10 and wraps to 1, passing over slot 0. A long search
        // can still land on 10 after the wrap (index 9, step 10), hence the range test on the next
        // line.
        if (next >= n) next = next - n + 1;
        if (next < n && Marked(next)) return next;
    }
    return index;
}

GameObject* PathController2::GetPooledObject() const { return traffic::FirstFree(pooledObjects); }

void PathController2::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->gameOver) return;
    if (Time::time() > lastSpawn + spawnDelay) PlaceNearPlayer();
}

// From the nearest marker toward the start while a camera sees the marker, never below
// marker 1; the first unseen (or untracked) marker takes the car.
int PathController2::SpawnMarker() const {
    // With the nearest marker at 5, and 5 and 4 in view, the result is 3 if that one is unseen. A
    // start of 0 or 1 is returned without a look at visibility, and so is 1 when the search runs
    // down to it. That slot may be empty, so the caller has to test the result with Marked.
    int index = lahinIndex;
    while (index > 1) {
        const CurrentVisibility* seen = waypointit[index] ? waypointit[index]->GetComponentInChildren<CurrentVisibility>() : nullptr;
        if (Marked(index) && !(seen && seen->isVisible)) break;
        --index;
    }
    return index;
}

void PathController2::PlaceNearPlayer() {
    // Counted from the attempt, not from a success, so a blocked spot is tried again only after
    // spawnDelay.
    lastSpawn = Time::time();
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    const Vector3 player = gm->getPlayerCurrentPos();
    float best = Mathf::Infinity;
    for (int k = 0; k < static_cast<int>(sijainnitMaassa.size()); ++k) {
        if (!Marked(k)) continue;
        const float d = (sijainnitMaassa[k] - player).sqrMagnitude();
        if (d < best) {
            best = d;
            lahinIndex = k;
        }
    }
    // lahinIndex keeps its earlier value when no slot has a marker, so it has to be checked before
    // use.
    if (!Marked(lahinIndex)) return;
    spawnIndex_ = SpawnMarker();
    if (!Marked(spawnIndex_)) return;
    floorPosition = waypointit[spawnIndex_]->transform()->position();
    areaClear = !traffic::TrafficNear(floorPosition, kPlaceSpotRadius, true);
    if (areaClear) PlaceAgain();
}

void PathController2::PlaceAgain() {
    if (!Marked(lahinIndex) || !Marked(spawnIndex_)) return;
    GameObject* car = GetPooledObject();
    if (!car) return;
    // Heading and target come from the nearest marker, the position from the spawn marker. With 5
    // nearest and 3 chosen for the spawn, the car appears at 3, faces the way 5 leads to 6, and
    // drives for 6.
    const int next = NextOf(lahinIndex);
    Vector3 ahead = waypointit[next]->transform()->position() - waypointit[lahinIndex]->transform()->position();
    ahead.y = 0;
    if (ahead.sqrMagnitude() > 1e-8f) car->transform()->setRotation(Quaternion::LookRotation(ahead));
    car->transform()->setPosition(waypointit[spawnIndex_]->transform()->position() + Vector3::up() * heightOffset);
    if (Rigidbody* rb = car->GetComponent<Rigidbody>()) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    car->SetActive(true);
    if (NPC* npc = car->GetComponent<NPC>()) npc->target = Handle<Transform>(waypointit[next]->transform());
    // Sent last, when position, rotation and target are already those of the new placement.
    car->SendMessage(Name("Reset"));
}
