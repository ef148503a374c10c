/*
 * Puts police cars on the road in two ways, both driven by a repeating StartSpawning call and both
 * held back unless a round is running with the police alerted. The ring spawner builds its whole
 * pool at the start and places a free car on the nav mesh around the player. A station makes cars
 * one by one, up to its limit, and sends them out from its own position. In both, an inactive car
 * is a free one, so switching a car off is what returns it for reuse.
 */
#include "opponents/SpawnerCS.h"

#include <algorithm>
#include <string>

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/nav/navmesh.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "opponents/CurrentVisibility.h"

using namespace eng;

REGISTER_COMPONENT(SpawnerCS) {
    t.field("myList", &SpawnerCS::myList).field("enemyType", &SpawnerCS::enemyType).field("delay", &SpawnerCS::delay);
    t.field("player", &SpawnerCS::player).field("closestSpawnpoint", &SpawnerCS::closestSpawnpoint);
    t.field("mediumCops", &SpawnerCS::mediumCops).field("heavyCops", &SpawnerCS::heavyCops);
    t.field("allCops", &SpawnerCS::allCops).field("maxLightCops", &SpawnerCS::maxLightCops);
    t.field("maxMediumCops", &SpawnerCS::maxMediumCops).field("maxHeavyCops", &SpawnerCS::maxHeavyCops);
    t.field("heightOffset", &SpawnerCS::heightOffset).field("randomSpawn", &SpawnerCS::randomSpawn);
    t.field("lookAtPlayer", &SpawnerCS::lookAtPlayer).field("checkedPos", &SpawnerCS::checkedPos);
    // Start passes this same name to InvokeRepeating as a string, so the two must be changed
    // together.
    t.op("StartSpawning", &SpawnerCS::StartSpawning);
    t.op("RandomSpawn", &SpawnerCS::RandomSpawn);
    t.op("Shuffle", &SpawnerCS::Shuffle);
}

REGISTER_COMPONENT(SimpleCopSpawner) {
    t.field("enemy", &SimpleCopSpawner::enemy).field("delay", &SimpleCopSpawner::delay);
    t.field("heightOffset", &SimpleCopSpawner::heightOffset).field("playerNear", &SimpleCopSpawner::playerNear);
    t.field("ignoreProximity", &SimpleCopSpawner::ignoreProximity);
    t.field("ignoreMaxCount", &SimpleCopSpawner::ignoreMaxCount);
    t.field("myVisibility", &SimpleCopSpawner::myVisibility).field("limit", &SimpleCopSpawner::limit);
    t.field("independentLimit", &SimpleCopSpawner::independentLimit).field("myCars", &SimpleCopSpawner::myCars);
    t.op("StartSpawning", &SimpleCopSpawner::StartSpawning);
}

namespace {
using Cars = std::vector<Handle<GameObject>>;
constexpr float kRingSearch = 8;
constexpr float kRingLift = 4;
// Distance from the player to the tried spot, measured on the level; the height comes from
// kRingLift, and kRingSearch limits how far from there a point on the mesh may lie.
constexpr float kRingRadius = 69;
constexpr int kPlayerBodyLayer = 16;

template <class T>
void shuffle(std::vector<T>& items) {
    // Swaps each item with one drawn from itself to the end of the list. This relies on the
    // integer Range leaving out its upper bound: with four items and i at 1, the partner is 1, 2
    // or 3. An empty list is left alone.
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) std::swap(items[i], items[Random::Range(i, n)]);
}

// The first free copy of a list; copies destroyed by others are passed over.
GameObject* firstFree(const Cars& list) {
    for (const Handle<GameObject>& h : list) {
        GameObject* car = h.get();
        if (!car || car->activeSelf()) continue;
        // Whatever state the body was put away in, it leaves here non-kinematic and so ready to be
        // driven by physics.
        if (Rigidbody* rb = car->GetComponent<Rigidbody>()) {
            rb->setIsKinematic(true);
            rb->setIsKinematic(false);
        }
        return car;
    }
    return nullptr;
}

// No GameManager counts as no round. The cap on enemies is the one condition a caller may waive.
bool roundRuns(const GameManager* gm, bool ignoreCap) {
    return gm && !gm->gameOver && gm->cops && (ignoreCap || !gm->maxEnemyCountReached());
}
}  // namespace

// How far the lowest wheel reaches below its parent's origin with the suspension fully extended. A
// wheel at height -0.1 with 0.2 of suspension and a radius of 0.35 gives 0.1 + 0.2 + 0.35 = 0.65.
// A car without wheels gives 0.
float WheelReach(const GameObject* car) {
    float reach = 0;
    std::vector<WheelCollider*> wheels;
    car->GetComponentsInChildren(wheels, true);
    for (const WheelCollider* w : wheels)
        reach = std::max(reach, -w->transform()->localPosition().y + w->suspensionDistance() + w->radius());
    return reach;
}

// ---- The ring spawner ----

void SpawnerCS::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->omegaManMode) {
        Destroy(gameObject());
        return;
    }
    struct Kind {
        int templateIndex, count;
        const char* prefix;
        Cars* into;
    };
    // The first number is the index into enemyType, whose order is medium, light, heavy. Light and
    // medium cars go into the same list, so the early waves draw on both.
    const Kind kinds[] = {{1, maxLightCops, "LIGHT_", &mediumCops},
                          {0, maxMediumCops, "MEDIUM_", &mediumCops},
                          {2, maxHeavyCops, "HEAVY_", &heavyCops}};
    for (const Kind& k : kinds) {
        const GameObject* original =
            k.templateIndex < static_cast<int>(enemyType.size()) ? enemyType[k.templateIndex].get() : nullptr;
        // Leaving here also skips the InvokeRepeating at the end, so one missing template keeps
        // this spawner idle even if cars of an earlier kind were already made.
        if (!original) {
            Debug::Log("SpawnerCS: police car template ", k.templateIndex, " missing; no police from this spawner");
            return;
        }
        // Made switched off, so setting up the pool is neither a birth nor a kill.
        for (int i = 0; i < k.count; ++i) {
            GameObject* car = InstantiateInactive(original, transform()->position(), transform()->rotation());
            car->setName(k.prefix + std::to_string(i));
            k.into->emplace_back(car);
        }
    }
    // The lists overlap on purpose of the pools below. With 2 light, 3 medium and 1 heavy car,
    // mediumCops holds 5 handles, heavyCops 6 and allCops 11. A car listed twice is still one car,
    // and while it is out firstFree passes over both entries.
    heavyCops.insert(heavyCops.end(), mediumCops.begin(), mediumCops.end());
    shuffle(mediumCops);
    shuffle(heavyCops);
    allCops = mediumCops;
    allCops.insert(allCops.end(), heavyCops.begin(), heavyCops.end());
    shuffle(allCops);
    if (randomSpawn) shuffle(myList);
    InvokeRepeating("StartSpawning", delay, delay);
}

GameObject* SpawnerCS::poolStandardCop() { return firstFree(mediumCops); }
GameObject* SpawnerCS::poolHeavyCop() { return firstFree(heavyCops); }
GameObject* SpawnerCS::poolAnyCop() { return firstFree(allCops); }

// Tries one random direction at the given distance. From a player at (100, 0, 50) with a direction
// of (0.6, 0.8) and a distance of 69, the tried spot is (141.4, 4, 105.2). The result is left in
// checkedPos, which is reset to zero on failure, so callers must test the return value first.
bool SpawnerCS::CheckNavmesh(Vector3 origin, float dist) {
    const Vector2 u = Random::insideUnitCircle().normalized();
    const Vector3 candidate{origin.x + dist * u.x, origin.y + kRingLift, origin.z + dist * u.y};
    NavMeshHit hit;
    if (NavMesh::SamplePosition(candidate, hit, kRingSearch, NavMesh::AllAreas)) {
        checkedPos = hit.position;
        return true;
    }
    checkedPos = {};
    return false;
}

void SpawnerCS::StartSpawning() {
    // The player is looked up only while the handle is empty, so one that appears after Start, or
    // replaces a destroyed one, is found on a later call.
    if (!player)
        if (GameObject* p = GameObject::FindWithTag(Name("Player"))) player = Handle<Transform>(p->transform());
    if (!roundRuns(GameManager::Instance.get(), false)) return;
    if (randomSpawn) RandomSpawn();
    else CircleSpawn();
}

void SpawnerCS::CircleSpawn() {
    Transform* p = player.get();
    GameManager* gm = GameManager::Instance.get();
    // There is one try per call: if no mesh lies near the chosen spot, nothing is spawned until
    // the next repeat.
    if (!p || !gm || !CheckNavmesh(p->position(), kRingRadius)) return;
    const Vector3 playerAt = p->position();
    // Waves up to 14 use light and medium cars, waves 15 to 29 the list with heavy cars mixed in,
    // and from 30 on the combined list. An empty hand means every car of that list is out.
    GameObject* car = gm->currentWave < 15 ? poolStandardCop() : gm->currentWave < 30 ? poolHeavyCop() : poolAnyCop();
    if (!car) return;
    // The wheel reach is added so that the wheels end up above the mesh point instead of sunk into
    // the ground.
    const Vector3 at = checkedPos + Vector3::up() * (heightOffset + WheelReach(car));
    car->transform()->setPosition(at);
    if (lookAtPlayer) {
        Vector3 toPlayer = playerAt - at;
        // Dropping the height difference keeps the car level. A player straight above or below
        // leaves no direction to face, so the car then keeps its old rotation.
        toPlayer.y = 0;
        if (toPlayer.sqrMagnitude() > 1e-6f) car->transform()->setRotation(Quaternion::LookRotation(toPlayer, transform()->up()));
    }
    // Switched on last, so that the car comes to life already in place and turned the right way.
    car->SetActive(true);
}

void SpawnerCS::RandomSpawn() {
    shuffle(myList);
    closestSpawnpoint = 0;
}

void SpawnerCS::Shuffle() { shuffle(myList); }

// ---- Police stations ----

void SimpleCopSpawner::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->omegaManMode) {
        Destroy(gameObject());
        return;
    }
    // Without ignoreProximity the trigger callbacks alone decide this flag, so a value saved as
    // true must not count before the player has entered.
    if (!ignoreProximity) playerNear = false;
    if (!myVisibility) myVisibility = Handle<CurrentVisibility>(GetComponentInChildren<CurrentVisibility>(true));
    InvokeRepeating("StartSpawning", delay, delay);
}

void SimpleCopSpawner::OnTriggerEnter(Collider* other) {
    // Only colliders on the player's body layer count, so other traffic passing through the
    // trigger does not open the station.
    if (!ignoreProximity && other && other->gameObject()->layer() == kPlayerBodyLayer) playerNear = true;
}

void SimpleCopSpawner::OnTriggerExit(Collider* other) {
    if (!ignoreProximity && other && other->gameObject()->layer() == kPlayerBodyLayer) playerNear = false;
}

void SimpleCopSpawner::StartSpawning() {
    // In this mode playerNear means that the station is out of sight, and it is worked out afresh
    // on each call. A station without a visibility tracker counts as unseen.
    if (ignoreProximity) {
        const CurrentVisibility* v = myVisibility.get();
        playerNear = !(v && v->isVisible);
    }
    if (!roundRuns(GameManager::Instance.get(), ignoreMaxCount) || !playerNear) return;
    const GameObject* original = enemy.get();
    if (!original) return;
    // A car that came back (wrecked or removed) goes out again before a new one is made,
    // and never more than `limit` of the station's cars are out at once.
    std::erase_if(myCars, [](const Handle<GameObject>& h) { return !h; });
    GameObject* car = nullptr;
    // Handles to destroyed cars were dropped just above, which is why these can be used without a
    // test.
    for (const Handle<GameObject>& h : myCars)
        if (!h->activeSelf()) {
            car = h.get();
            break;
        }
    if (!car) {
        // Reached only when none of the station's cars is free, so the list size equals the number
        // of cars out. With a limit of 2 and both out, this call does nothing.
        if (static_cast<int>(myCars.size()) >= limit) return;
        car = InstantiateInactive(original, transform()->position(), transform()->rotation());
        myCars.emplace_back(car);
    }
    // Done for new and returning cars alike, since a returning one still stands where it was
    // switched off.
    car->transform()->setPosition(transform()->position() + Vector3::up() * (heightOffset + WheelReach(car)));
    car->transform()->setRotation(transform()->rotation());
    car->SetActive(true);
}
