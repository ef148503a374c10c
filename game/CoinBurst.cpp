/*
 * Takes coins from the current pool one by one, places, activates and pushes each, and returns how
 * many really went out, which may be less than value.
 */
#include "game/CoinBurst.h"

#include "engine/core/gameobject.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "weapons/ScorePooler.h"

using namespace eng;

int BurstCoins(Vector3 at, int value, float spawnArea, float exploForce) {
    ScorePooler* pool = ScorePooler::current.get();
    if (!pool) return 0;
    int out = 0;
    for (int i = 0; i < value; ++i) {
        GameObject* coin = pool->GetMoney(1);
        if (!coin) continue;
        coin->transform()->setPosition(at + Vector3{Random::Range(-spawnArea, spawnArea), 0, Random::Range(-spawnArea, spawnArea)});
        // Activated only after the move, so the coin never becomes active at its old place.
        coin->SetActive(true);
        if (Rigidbody* rb = coin->GetComponent<Rigidbody>()) rb->AddExplosionForce(exploForce, at - Vector3{0, 0.5f, 0}, spawnArea, 3);
        ++out;
    }
    return out;
}
