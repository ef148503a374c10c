// The round's goal enemies on roadblock spots.
#include "game/GameManager.h"
#include "game/ObstaclePooler.h"
#include "game/ObstacleSpawnpoint.h"

using namespace eng;

// Takes one goal enemy from the obstacle pool and sets it 3 units above a ready spot, doing
// nothing once the round is over.
void GameManager::Roadblock(Transform* myParent) {
    if (gameOver || !myParent) return;
    ObstacleSpawnpoint* spot = myParent->gameObject()->GetComponent<ObstacleSpawnpoint>();
    if (!spot || !spot->isReady) return;
    ObstaclePooler* pool = ObstaclePooler::current.get();
    GameObject* enemy = pool ? pool->GetGoalEnemy() : nullptr;
    if (!enemy) return;
    enemy->transform()->SetParent(nullptr);
    enemy->transform()->setPosition(myParent->position() + Vector3::up() * 3);
    enemy->transform()->setRotation(myParent->rotation());
    enemy->SetActive(true);
    // Comes last, so a spot is not marked when the pool had no enemy to give.
    spot->Taken();
}
