/*
 * Finds ground for a car, tells whether a spot is taken and picks which car to use. Both proximity
 * checks go through one overlap query that counts triggers too and stop at the first collider that
 * matches, while the ground ray passes through triggers. DrawRarity picks a list for DrawTemplate
 * to draw from; its null result must be tested before it is dereferenced for that call.
 */
#include "opponents/traffic_spots.h"

#include "engine/core/random.h"
#include "engine/data/settings.h"
#include "engine/physics/physics.h"

using namespace eng;

namespace traffic {

namespace {
const Name kCivilian("Civilian");
const Name kEnemy("Enemy");

bool standingLayer(int layer) {
    for (int l : kStandingCarLayers)
        if (layer == l) return true;
    return false;
}

bool trafficTag(const GameObject* go) { return go->CompareTag(kCivilian) || go->CompareTag(kEnemy); }

// The spot checks run once per attempt; one buffer serves them all.
Collider* gNear[64];
// Returns how many entries of gNear are filled, at most 64. The next call overwrites them, so a
// caller must finish reading first.
int overlap(Vector3 at, float radius) {
    return Physics::OverlapSphereNonAlloc(at, radius, gNear, 64, Physics::AllLayers, QueryTriggerInteraction::Collide);
}
}  // namespace

bool TrafficOn() { return PlayerPrefs::GetInt("Traffic", 1) > 0; }

bool GroundBelow(Vector3 from, float rayLength, uint32_t mask, Vector3& hit) {
    RaycastHit h;
    if (!Physics::Raycast(from, Vector3::down(), h, rayLength, mask, QueryTriggerInteraction::Ignore)) return false;
    hit = h.point;
    return true;
}

bool StandingCarNear(Vector3 at, float radius) {
    const int n = overlap(at, radius);
    for (int i = 0; i < n; ++i)
        if (standingLayer(gNear[i]->gameObject()->layer())) return true;
    return false;
}

bool TrafficNear(Vector3 at, float radius, bool ownObjectToo) {
    const int n = overlap(at, radius);
    for (int i = 0; i < n; ++i) {
        const GameObject* own = gNear[i]->gameObject();
        // Testing the root lets a hit on an untagged child part still count as its car.
        if (trafficTag(own->transform()->root()->gameObject())) return true;
        if (ownObjectToo && (trafficTag(own) || standingLayer(own->layer()))) return true;
    }
    return false;
}

const std::vector<TemplateRef>* DrawRarity(const std::vector<TemplateRef>& common, const std::vector<TemplateRef>& uncommon,
                                           const std::vector<TemplateRef>& rare, float rareProbability,
                                           float uncommonProbability) {
    const std::vector<TemplateRef>* list = &common;
    // The second number is drawn only when rare fails, so with 0.1 and 0.3 the shares are 10%
    // rare, 27% uncommon (0.9 * 0.3) and 63% common.
    if (Random::value() < rareProbability) list = &rare;
    else if (Random::value() < uncommonProbability) list = &uncommon;
    // The order matters: an empty rare list becomes uncommon first, so the next line can still
    // pass it on to common.
    if (list == &rare && rare.empty()) list = &uncommon;
    if (list == &uncommon && uncommon.empty()) list = &common;
    return list->empty() ? nullptr : list;
}

const GameObject* DrawTemplate(const std::vector<TemplateRef>& list) {
    if (list.empty()) return nullptr;
    return list[Random::Range(0, static_cast<int>(list.size()))].get();
}

GameObject* FirstFree(const std::vector<Handle<GameObject>>& pool) {
    for (const Handle<GameObject>& h : pool)
        if (GameObject* car = h.get(); car && !car->activeSelf()) return car;
    return nullptr;
}

}  // namespace traffic
