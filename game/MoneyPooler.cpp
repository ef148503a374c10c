/*
 * Fills the two pools at start and publishes the live pooler through `current`, where borrowers
 * look it up.
 */
#include "game/MoneyPooler.h"

#include "engine/core/register.h"
#include "game/GameManager.h"

using namespace eng;

Handle<MoneyPooler> MoneyPooler::current;

REGISTER_COMPONENT(MoneyPooler) {
    t.field("moneybag", &MoneyPooler::moneybag).field("robber", &MoneyPooler::robber);
    t.field("pooledAmount", &MoneyPooler::pooledAmount).field("maxRobbersInOneSpot", &MoneyPooler::maxRobbersInOneSpot);
    t.field("robberCount", &MoneyPooler::robberCount);
}

void MoneyPooler::Awake() { current = this; }

void MoneyPooler::OnDestroy() {
    // Cleared only while it still names this pooler, so another that has since taken the handle
    // keeps it.
    if (current.get() == this) current.reset();
}

void MoneyPooler::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (gm) gm->setMaxActiveRobberies(pooledAmount);
    if (gm && gm->omegaManMode) {
        Destroy(this);
        return;
    }
    if (!gm) return;
    const int spots = static_cast<int>(GameObject::FindGameObjectsWithTag("ScoreSpawnpoint").size());
    // No more bags than tagged spots: 10 asked for but 4 spots gives 4 bags and, at 6 per spot, 24
    // robbers.
    if (spots < pooledAmount) pooledAmount = spots;
    robberCount = pooledAmount * maxRobbersInOneSpot;
    pool::Fill(pooledMoneybags, moneybag.get(), pooledAmount);
    pool::Fill(pooledRobbers, robber.get(), robberCount);
}
