/*
 * Feeds a walker's gun its aim inputs, a direction and leave to fire while the target is near.
 * Each Update stops if there is no gun or the game is over, then tries WakeUp, and only an awake
 * shooter goes on to Aim. The onShootingRange flag carries the range test from one Aim to the
 * next.
 */
#include "opponents/Shooting.h"

#include "engine/core/register.h"
#include "game/GameManager.h"
#include "weapons/GunControl.h"

using namespace eng;

REGISTER_COMPONENT(Shooting) {
    t.field("walkerType", &Shooting::walkerType).field("sleeping", &Shooting::sleeping);
    t.field("gunCtrl", &Shooting::gunCtrl).field("target", &Shooting::target);
    t.field("shootDistance", &Shooting::shootDistance).field("onShootingRange", &Shooting::onShootingRange);
    t.field("dirToTarget", &Shooting::dirToTarget).field("licensesGun", &Shooting::licensesGun);
    t.op("WakeUp", &Shooting::WakeUp).op("Aim", &Shooting::Aim);
}

void Shooting::Awake() {
    // Raiders start asleep whatever the field was set to; a cop keeps the value it was given.
    if (walkerType == WalkerType::Raider) sleeping = true;
}

void Shooting::findTarget() {
    if (GameObject* player = GameObject::FindWithTag("Player")) target = player->transform();
}

void Shooting::Start() {
    if (!target) findTarget();
}

void Shooting::WakeUp() {
    GameManager* gm = GameManager::Instance.get();
    if (!enabled() || !sleeping || !gm || gm->gameOver) return;
    // Each type waits for its own flag in the GameManager, so alerted cops do not wake a raider by
    // themselves.
    if (walkerType == WalkerType::Raider ? gm->raiders : gm->cops) sleeping = false;
}

// The range test comes after the gun is fed, so the gun follows the test of the frame before.
void Shooting::Aim() {
    GunControl* gun = gunCtrl.get();
    if (!gun) return;
    if (onShootingRange) {
        gun->aimX = gun->aimY = 1;
        const Transform* t = target.get();
        const Vector3 d = t ? t->position() - transform()->position() : Vector3{};
        // A target at practically the same spot gives a zero vector, which avoids dividing by a
        // length close to zero.
        dirToTarget = d.magnitude() < 0.00001f ? Vector3{} : d.normalized();
        gun->relativePos = dirToTarget;
    } else {
        gun->aimX = gun->aimY = 0;
    }
    if (licensesGun) gun->licenseToKill = onShootingRange;
    // Squared lengths are compared, which spares a square root: with a shootDistance of 10, a
    // target 8 away gives 64 against 100 and is in range. A target exactly at the limit counts as
    // in range.
    if (const Transform* t = target.get())
        onShootingRange = (t->position() - transform()->position()).sqrMagnitude() <= shootDistance * shootDistance;
    else
        findTarget();
}

void Shooting::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gunCtrl || (gm && gm->gameOver)) return;
    WakeUp();
    if (sleeping) return;
    Aim();
}
