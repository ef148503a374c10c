/*
 * Decides which of the round's screens are visible. Update works out each panel anew from
 * GameManager's phase and flags, so a panel switched elsewhere is set back on the next frame.
 * Preparing a continue overrides everything else and returns early, which also means no pause key
 * is read during it.
 */
#include "ui/GUIManagerCS.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "engine/render/camera.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"

using namespace eng;

REGISTER_COMPONENT(GUIManagerCS) {
    t.field("gameOverPhaseOne", &GUIManagerCS::gameOverPhaseOne);
    t.field("gameOverPhaseTwo", &GUIManagerCS::gameOverPhaseTwo);
    t.field("hud", &GUIManagerCS::hud);
    t.field("pauseMenu", &GUIManagerCS::pauseMenu);
    t.field("VHSBg", &GUIManagerCS::VHSBg);
    t.field("varoitusmerkki", &GUIManagerCS::varoitusmerkki);
    t.field("kieltomerkki", &GUIManagerCS::kieltomerkki);
    t.field("continuePhase", &GUIManagerCS::continuePhase);
    t.field("hiddenHUD", &GUIManagerCS::hiddenHUD);
}

namespace {
void show(const Handle<GameObject>& o, bool on) {
    // SetActive is called only on a real change, as Update asks for the same states every frame.
    if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

void GUIManagerCS::Start() {
    myCam = GetComponent<Camera>();
    // The HUD is not in this list; Update settles it from the phase.
    for (auto* o : {&gameOverPhaseOne, &gameOverPhaseTwo, &varoitusmerkki, &kieltomerkki, &pauseMenu, &VHSBg,
                    &continuePhase})
        show(*o, false);
    if (GameManager* gm = GameManager::Instance.get()) Time::setTimeScale(gm->currentTimeScale);
}

void GUIManagerCS::Update() {
    GameManager* gm = GameManager::Instance.get();
    GamepadManager* pad = GamepadManager::Instance.get();
    if (!gm || !pad) return;
    if (gm->prepareContinueInProgress) {
        for (auto* o : {&gameOverPhaseOne, &gameOverPhaseTwo, &hud, &varoitusmerkki, &kieltomerkki, &pauseMenu})
            show(*o, false);
        show(VHSBg, true);
        show(continuePhase, true);
        return;
    }
    show(continuePhase, false);
    // The camera should be on exactly when photo mode is off, so equal flags mean it needs
    // switching.
    if (Camera* cam = myCam.get(); cam && cam->enabled() == gm->photoModeOn) cam->setEnabled(!gm->photoModeOn);
    using P = GameManager::GamePhase;
    const P p = gm->currentPhase;
    // hiddenHUD can only take the HUD away; it cannot bring it up outside the Freeride and Chase
    // phases.
    show(hud, (p == P::Freeride || p == P::Chase) && !hiddenHUD);
    show(VHSBg, p == P::WinResult || p == P::LoseResult || gm->isPaused);
    show(gameOverPhaseOne, p == P::Win || p == P::Lose);
    show(gameOverPhaseTwo, p == P::WinResult || p == P::LoseResult);
    // Cancel counts only while the game is paused, so it can end a pause but not begin one.
    const bool pauseKey = Input::GetKeyDown(KeyCode::Escape) || pad->StartButton() ||
                          (gm->getPauseStatus() && pad->Cancel());
    if (pauseKey && !gm->photoModeOn) gm->Pause();
    // Tested after the Pause call, so a change it makes to isPaused reaches the menu and the two
    // signs in the same frame.
    show(pauseMenu, gm->isPaused && !gm->photoModeOn);
    show(varoitusmerkki, !gm->isPaused && !gm->gameOver && gm->warning);
    show(kieltomerkki, !gm->isPaused && !gm->gameOver && gm->prohibited);
}
