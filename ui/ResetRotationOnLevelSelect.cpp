/*
 * Turns the preview while no level start is pending and polls the stored selection to notice
 * another map. During the wait the starting rotation is set again each frame.
 */
#include "ui/ResetRotationOnLevelSelect.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"

REGISTER_COMPONENT(ResetRotationOnLevelSelect) {
    t.field("initRot", &ResetRotationOnLevelSelect::initRot);
    t.field("zoomDone", &ResetRotationOnLevelSelect::zoomDone);
}

void ResetRotationOnLevelSelect::Awake() {
    zoomDone = false;
    initRot = transform()->rotation();
    i = previousLevel = eng::PlayerPrefs::GetInt("SelectedLevel");
}

void ResetRotationOnLevelSelect::Update() {
    const GameManager* gm = GameManager::Instance.get();
    const bool waiting = gm && gm->getWaitingStatus();
    if (!waiting) {
        transform()->Rotate(eng::Vector3::up(), kTurnDegreesPerSecond * eng::Time::deltaTime());
    } else if (!zoomDone) {
        zoomDone = true;
        // The flag limits this to a single step; without it the preview would retreat by another
        // 0.1 in each frame of the wait.
        transform()->Translate({0, 0, -kStepBack}, true);
    }
    i = eng::PlayerPrefs::GetInt("SelectedLevel");
    if (i != previousLevel || waiting) transform()->setRotation(initRot);
    previousLevel = i;
}
