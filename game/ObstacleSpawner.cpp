/*
 * Tries at a fixed interval to put one pooled roadblock on a random spot. Awake gathers the tagged
 * spots, and removes the component if there are none or `omegaManMode` is on. Spawn borrows a copy
 * from the ObstaclePooler, places it, then tells the spot and the GameManager.
 */
#include "game/ObstacleSpawner.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "game/ObstaclePooler.h"
#include "game/ObstacleSpawnpoint.h"

using namespace eng;

REGISTER_COMPONENT(ObstacleSpawner) {
    t.field("spawnDelay", &ObstacleSpawner::spawnDelay).field("spawnpoints", &ObstacleSpawner::spawnpoints);
    t.op("Spawn", &ObstacleSpawner::Spawn);
}

namespace {
constexpr float kTurnAroundAbove = 0.49f;
}

void ObstacleSpawner::Awake() {
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->omegaManMode) {
        MyDebug::Log("Remove obstacle spawner because of the freeride mode");
        Destroy(this);
        return;
    }
    spawnpoints.clear();
    for (GameObject* spot : GameObject::FindGameObjectsWithTag("ObstacleSpawnpoint")) spawnpoints.emplace_back(spot);
    if (spawnpoints.empty()) {
        MyDebug::Log("no obstacle spawnpoints found, cancelling..");
        Destroy(this);
    }
}

void ObstacleSpawner::Start() { InvokeRepeating("Spawn", spawnDelay, spawnDelay); }

void ObstacleSpawner::Spawn() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->gameOver || !gm->cops || gm->ObstaclesAtMax() || spawnpoints.empty()) return;
    // One draw per tick: if the spot is gone or not ready, the tick is given up rather than
    // another spot tried.
    GameObject* spot = spawnpoints[static_cast<size_t>(Random::Range(0, static_cast<int>(spawnpoints.size())))].get();
    ObstacleSpawnpoint* point = spot ? spot->GetComponent<ObstacleSpawnpoint>() : nullptr;
    if (!point || !point->isReady) return;
    ObstaclePooler* pool = ObstaclePooler::current.get();
    GameObject* block = pool ? pool->GetPooledObject() : nullptr;
    if (!block) return;
    Transform* t = block->transform();
    t->setPosition(spot->transform()->position());
    t->setRotation(spot->transform()->rotation());
    // Turns roughly half of the blocks, about 51%, to face the other way.
    if (Random::value() > kTurnAroundAbove) t->Rotate(Vector3{0, 180, 0});
    t->SetParent(spot->transform(), true);
    // Being switched on is what marks a copy as in use, so the pool will not lend it again
    // meanwhile.
    block->SetActive(true);
    spot->SendMessage("Taken");
    gm->MoreObstacles();
}
