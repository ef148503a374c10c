/*
 * Pairs each counted birth with one removal from the GameManager's tally, using born_ to remember
 * that the birth was counted.
 */
#include "opponents/Enemy.h"

#include "engine/core/register.h"
#include "game/GameManager.h"
#include "vehicles/Hitpoints.h"
#include "weapons/ExplosionPooler.h"

using namespace eng;

REGISTER_COMPONENT(Enemy) {}

void Enemy::OnEnable() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    gm->EnemyBirth();
    born_ = true;
}

void Enemy::OnDisable() {
    if (!born_) return;
    // Cleared first, so another disabling without a counted birth between changes nothing.
    born_ = false;
    if (ExplosionPooler* fx = ExplosionPooler::current.get())
        if (GameObject* debris = fx->getPoliceDebris(0)) {
            debris->transform()->setPosition(transform()->position() + transform()->forward());
            debris->SetActive(true);
        }
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    const Hitpoints* hp = GetComponent<Hitpoints>();
    // A quiet removal lowers the live count directly and bypasses EnemyDeath.
    if (hp && hp->removedQuietly) --gm->currentEnemies;
    else gm->EnemyDeath();
}
