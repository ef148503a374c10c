#include "game/KillZones.h"

#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"

using namespace eng;

REGISTER_COMPONENT(KillPlayerBelowThis) { t.op("KillCheck", &KillPlayerBelowThis::KillCheck); }
REGISTER_COMPONENT(DestroyZone) { t.field("playerEntered", &DestroyZone::playerEntered); }

namespace {
constexpr float kFirstCheck = 4, kCheckEvery = 1;
}

void KillPlayerBelowThis::Start() { InvokeRepeating("KillCheck", kFirstCheck, kCheckEvery); }

// Between a wreck and a continue there is no car, and the round's player position reads the
// origin: no check then, or a kill height above zero would end the next car at once.
void KillPlayerBelowThis::KillCheck() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->gameOver || !gm->getPlayerTransform()) return;
    if (gm->getPlayerCurrentPos().y >= transform()->position().y) return;
    MyDebug::Log("Kill player because below destroyer plane");
    gm->KillPlayer();
}

void DestroyZone::touched(Collider* other) {
    if (playerEntered || !other || !other->transform()->root()->gameObject()->CompareTag("Player")) return;
    playerEntered = true;
    if (GameManager* gm = GameManager::Instance.get()) gm->KillPlayer();
}
