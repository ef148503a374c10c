/*
 * Turns contact with the player's car into one Home call; the enter and stay callbacks both come
 * here, and playerEntered lets one through.
 */
#include "game/ExitZone.h"

#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "game/GameManager.h"

REGISTER_COMPONENT(ExitZone) { t.field("playerEntered", &ExitZone::playerEntered); }

void ExitZone::PlayerEntered(eng::Collider* other) {
    GameManager* gm = GameManager::Instance.get();
    if (playerEntered || !gm || gm->gameOver || !other) return;
    if (!other->transform()->root()->gameObject()->CompareTag("Player")) return;
    playerEntered = true;
    gm->Home();
}
