/*
 * Repeats a check that moves bags from the MoneyPooler to the spots the GameManager reports as
 * ready. Each bag is placed, switched on, and its spot told that it is taken.
 */
#include "game/MoneySpawner.h"

#include "engine/core/register.h"
#include "game/GameManager.h"
#include "game/MoneyPooler.h"
#include "game/MoneySpawnpoint.h"

using namespace eng;

REGISTER_COMPONENT(MoneySpawner) {
    t.field("spawnDelay", &MoneySpawner::spawnDelay);
    t.op("Spawn", &MoneySpawner::Spawn);
}

void MoneySpawner::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->omegaManMode) {
        Destroy(this);
        return;
    }
    InvokeRepeating("Spawn", 1, spawnDelay);
}

void MoneySpawner::Spawn() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->gameStarted || gm->gameOver || gm->playerCarPopulated) return;
    if (gm->nRobberySpotsInUse() >= gm->maxActiveRobberies) return;
    MoneyPooler* pool = MoneyPooler::current.get();
    for (GameObject* spot : gm->getReadyRobberySpots()) {
        GameObject* bag = pool ? pool->getMoneybag() : nullptr;
        // With no pooler or no bag left the pass ends here, and a later repeat tries again.
        if (!bag) return;
        bag->transform()->SetParent(spot->transform());
        bag->transform()->setPosition(spot->transform()->position());
        bag->SetActive(true);
        // Marks the spot occupied, which makes its next update clear `isReady`.
        if (MoneySpawnpoint* point = spot->GetComponent<MoneySpawnpoint>()) point->Taken();
    }
}
