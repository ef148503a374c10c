/*
 * Fills the pool at Start and lends boxes through getItemBox, whose callers must expect null.
 */
#include "weapons/ItemPooler.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "garage/UpgradeManager.h"

eng::Handle<ItemPooler> ItemPooler::current;

void ItemPooler::Awake() { current = this; }

void ItemPooler::Start() {
    if (!itemBox.empty()) pool::Fill(pooleditemBoxes, itemBox.get(), count);
}

eng::GameObject* ItemPooler::getItemBox() {
    float now = eng::Time::time();
    // The comparison includes equality: after a loan at time 5 with a delay of 1, a call at
    // exactly 6 is still refused.
    if (now <= nextPossibleSpawnTime) return nullptr;
    // Without the garage manager there is no deck to hand a card from.
    UpgradeManager* garage = UpgradeManager::Instance.get();
    if (!garage || garage->areAllItemsActivated()) return nullptr;
    eng::GameObject* box = pool::FirstFree(pooleditemBoxes);
    // The wait starts only when a box was found, so a failed request costs no time.
    if (box) nextPossibleSpawnTime = now + minimumDelay;
    return box;
}

REGISTER_COMPONENT(ItemPooler) {
    t.field("itemBox", &ItemPooler::itemBox);
    t.field("count", &ItemPooler::count);
    t.field("minimumDelay", &ItemPooler::minimumDelay);
    t.field("nextPossibleSpawnTime", &ItemPooler::nextPossibleSpawnTime);
}
