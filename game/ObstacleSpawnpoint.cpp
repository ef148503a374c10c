/*
 * Works out each frame whether a roadblock may stand on this spot. Update writes isReady from the
 * occupied flag, the cooldown timer and the visibility component that Start looks up, while
 * Cooldown frees a taken spot and starts the timer.
 */
#include "game/ObstacleSpawnpoint.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "game/GameManager.h"
#include "opponents/CurrentVisibility.h"

using namespace eng;

REGISTER_COMPONENT(ObstacleSpawnpoint) {
    using S = ObstacleSpawnpoint;
    t.field("isReady", &S::isReady).field("occupied", &S::occupied).field("coolingDown", &S::coolingDown);
    t.field("cooldown", &S::cooldown).field("coolingTime", &S::coolingTime).field("myVisibility", &S::myVisibility);
    t.op("Taken", &S::Taken).op("Cooldown", &S::Cooldown).op("CooldownReady", &S::CooldownReady);
}

void ObstacleSpawnpoint::Start() {
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->omegaManMode) {
        Destroy(gameObject());
        return;
    }
    if (!myVisibility) myVisibility = GetComponent<CurrentVisibility>();
}

void ObstacleSpawnpoint::Update() {
    if (coolingDown) {
        // A cooling spot is not ready even when free and unseen. The frame that ends the cooldown
        // returns too, so isReady can turn true one frame later at the earliest.
        isReady = false;
        if (coolingTime > 0) coolingTime -= Time::deltaTime();
        else CooldownReady();
        return;
    }
    const CurrentVisibility* seen = myVisibility.get();
    isReady = !occupied && !(seen && seen->isVisible);
}

void ObstacleSpawnpoint::Cooldown() {
    occupied = false;
    coolingDown = true;
    coolingTime = cooldown;
}

void ObstacleSpawnpoint::CooldownReady() {
    coolingDown = false;
    coolingTime = 0;
}
