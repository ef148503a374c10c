/*
 * Tests the round's phase in one if-else chain, so a single press cannot both open the results and
 * leave them, even if ViewResults changes the phase at once.
 */
#include "ui/ResultQuickView.h"

#include "engine/core/register.h"
#include "engine/devices/input.h"
#include "game/GameManager.h"
#include "game/MySceneLoader.h"

REGISTER_COMPONENT(ResultQuickView) {}

void ResultQuickView::Update() {
    GameManager* gm = GameManager::Instance.get();
    // While a continue waits for its key, the key is the continue's.
    if (!gm || gm->isContinueInProgress() || !eng::Input::GetButtonDown("Submit")) return;
    using Phase = GameManager::GamePhase;
    if (gm->currentPhase == Phase::Win || gm->currentPhase == Phase::Lose) {
        gm->ViewResults();
    } else if ((gm->currentPhase == Phase::WinResult || gm->currentPhase == Phase::LoseResult) &&
               !gm->isTimeDelayLocked()) {
        // Presses are ignored while the time delay lock holds.
        gm->ExitMap();
        MySceneLoader::LoadLevel("title");
    }
}
