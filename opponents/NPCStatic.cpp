/*
 * Aims and licenses the gun of a shooter that does not move. The physics step measures the range
 * into onShootingRange, and the frame step turns that flag into an aim direction, the gun's aim
 * inputs and, if set so, its leave to fire.
 */
#include "opponents/NPCStatic.h"

#include "engine/core/register.h"
#include "game/GameManager.h"
#include "weapons/GunControl.h"

using namespace eng;

REGISTER_COMPONENT(NPCStatic) {
    t.field("gunCtrl", &NPCStatic::gunCtrl).field("target", &NPCStatic::target).field("sleeping", &NPCStatic::sleeping);
    t.field("onShootingRange", &NPCStatic::onShootingRange).field("dirToTarget", &NPCStatic::dirToTarget);
    t.field("shootDistance", &NPCStatic::shootDistance).field("targetOnSight", &NPCStatic::targetOnSight);
    t.field("licensesGun", &NPCStatic::licensesGun);
    t.op("Alert", &NPCStatic::Alert);
}

void NPCStatic::Start() {
    if (!target)
        if (GameObject* player = GameObject::FindWithTag(Name("Player"))) target = Handle<Transform>(player->transform());
}

void NPCStatic::FixedUpdate() {
    const GameManager* gm = GameManager::Instance.get();
    const Transform* t = target.get();
    if (!gm || !gm->cops || !t || sleeping || gm->gameOver) return;
    // Compares squares to avoid a root: with shootDistance 10 the limit is 100, so a target 9 away
    // (81) is in range, and one at exactly 10 is too.
    onShootingRange = (t->position() - transform()->position()).sqrMagnitude() <= shootDistance * shootDistance;
}

void NPCStatic::Update() {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->cops) return;
    const Transform* t = target.get();
    // The target is checked again because it may have gone since the range was measured.
    const bool aiming = onShootingRange && t;
    if (aiming) {
        dirToTarget = (t->position() - transform()->position()).normalized();
        targetOnSight = true;
    }
    GunControl* gun = gunCtrl.get();
    if (!gun) return;
    gun->aimX = gun->aimY = aiming ? 1.0f : 0.0f;
    if (aiming) gun->relativePos = dirToTarget;
    if (licensesGun) gun->licenseToKill = aiming && !gm->gameOver;
}
