// What the round object asks of the input manager, the devices, the audio listener and the
// tutorial. The tutorial controller is built later; until then no tutorial pause exists.
#include "engine/audio/audio_source.h"
#include "engine/devices/input.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"

using namespace eng;

bool GameManager::inputManagerExists() { return static_cast<bool>(GamepadManager::Instance); }

bool GameManager::cancelPressed() {
    GamepadManager* input = GamepadManager::Instance;
    return input && input->Cancel();
}

float GameManager::brakeReverseValue() {
    GamepadManager* input = GamepadManager::Instance;
    return input ? input->BrakeReverse() : 0.0f;
}

bool GameManager::continueInputGiven() {
    // A single finger may be resting on the screen; it takes two to confirm.
    if (Input::GetButtonDown("Submit") || Input::touchCount() > 1 || Input::GetMouseButtonDown(0)) return true;
    GamepadManager* input = GamepadManager::Instance;
    return input && input->AnyButton();
}

namespace {
bool tutorialPause = false;
}

bool GameManager::tutorialPaused() { return tutorialPause; }

void GameManager::SetTutorialPause(bool on) { tutorialPause = on; }

void GameManager::moveListener(GameObject* from, GameObject* to) {
    // The old car lingers until the end of the frame; only one listener may hear.
    if (from)
        if (AudioListener* old = from->GetComponent<AudioListener>()) old->setEnabled(false);
    if (to && !to->GetComponent<AudioListener>()) to->AddComponent<AudioListener>();
}
