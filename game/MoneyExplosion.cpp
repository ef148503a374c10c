#include "game/MoneyExplosion.h"

#include "engine/core/register.h"
#include "game/CoinBurst.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(MoneyExplosion) {
    using M = MoneyExplosion;
    t.field("value", &M::value).field("spawnArea", &M::spawnArea).field("exploForce", &M::exploForce);
    t.field("alertCops", &M::alertCops);
    t.op("Remove", &M::Remove);
}

void MoneyExplosion::Start() {
    BurstCoins(transform()->position(), value, spawnArea, exploForce);
    // A burst outside a round (a menu scene, a test rig) has nobody to alert.
    if (GameManager* gm = GameManager::Instance.get(); gm && alertCops) gm->AlertCops();
    Invoke(Name("Remove"), 2);
}

void MoneyExplosion::Remove() { gameObject()->SetActive(false); }
