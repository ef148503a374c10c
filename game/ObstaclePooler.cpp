#include "game/ObstaclePooler.h"

#include "engine/core/register.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"

using namespace eng;

Handle<ObstaclePooler> ObstaclePooler::current;

REGISTER_COMPONENT(ObstaclePooler) {
    t.field("obstacles", &ObstaclePooler::obstacles).field("goalEnemy", &ObstaclePooler::goalEnemy);
    t.field("pooledAmount", &ObstaclePooler::pooledAmount);
}

void ObstaclePooler::Awake() {
    current = this;
    if (obstacles.empty() || goalEnemy.empty()) {
        MyDebug::Log("ERROR: Pooler not set up.");
        Destroy(this);
    }
}

// A pool that removed itself is no longer the level's.
void ObstaclePooler::OnDestroy() {
    if (current.get() == this) current.reset();
}

void ObstaclePooler::Start() {
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->omegaManMode) {
        MyDebug::Log("Remove obstacle pooler because of the freeride mode");
        Destroy(this);
        return;
    }
    const int spots = static_cast<int>(GameObject::FindGameObjectsWithTag("ObstacleSpawnpoint").size());
    if (spots < pooledAmount) pooledAmount = spots;
    fillInTurn(pooledObjects, obstacles, pooledAmount);
    fillInTurn(goalEnemies, goalEnemy, pooledAmount);
}

// The kinds take turns rather than being drawn: a level load then leaves the game's one random
// stream as it found it, and every kind stands on some spot.
void ObstaclePooler::fillInTurn(pool::List& list, const std::vector<TemplateRef>& from, int count) {
    for (int i = 0; i < count; ++i) {
        const int pick = i % static_cast<int>(from.size());
        if (const GameObject* original = pool::TemplateAt(from, pick, "ObstaclePooler", "obstacles"))
            pool::Fill(list, original, 1);
    }
}
