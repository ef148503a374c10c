/*
 * Passes a turbo press on to the round object each frame and shows or hides the hint by the state
 * of the meter.
 */
#include "input/TurboButton.h"

#include "engine/core/register.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"

namespace {
constexpr float kFullMeter = 0.99f;
}

REGISTER_COMPONENT(TurboButton) {
    t.field("nappi", &TurboButton::nappi).field("buttonSetup", &TurboButton::buttonSetup);
}

void TurboButton::Start() {
    if (eng::GameObject* hint = nappi.get()) {
        buttonSetup = true;
        hint->SetActive(false);
    }
}

void TurboButton::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // Until the round's on-screen turbo button exists, the key stands in for its click.
    GamepadManager* pads = GamepadManager::Instance.get();
    // A press before the start, during a pause or after the end is dropped, not kept for later.
    if (pads && pads->TurboBoostWasPressed() && gm->gameStarted && !gm->gameOver && !gm->isPaused)
        gm->TurboBoost(true);
    if (!buttonSetup) return;
    if (eng::GameObject* hint = nappi.get()) {
        const bool full = gm->getTurboPercent() > kFullMeter;
        // Switches only on a change, so SetActive is not called again every frame.
        if (hint->activeSelf() != full) hint->SetActive(full);
    }
}
