// What the round object asks of the devices, the audio listener and the tutorial. The
// game's input manager and the tutorial controller are built later; until then these read
// the device layer directly and report no tutorial pause.
#include "engine/audio/audio_source.h"
#include "engine/devices/gamepad.h"
#include "engine/devices/input.h"
#include "game/GameManager.h"

using namespace eng;

bool GameManager::inputManagerExists() {
    // The device layer is always linked; the input manager will stand here once it exists.
    return true;
}

bool GameManager::cancelPressed() { return Input::GetButtonDown("Cancel"); }

float GameManager::brakeReverseValue() {
    // Will read the brake-reverse action of player 1 from the input manager.
    return 0;
}

bool GameManager::continueInputGiven() {
    // A single finger may be resting on the screen; it takes two to confirm.
    if (Input::GetButtonDown("Submit") || Input::touchCount() > 1 || Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Gamepads::count(); ++i)
        if (const Gamepad* pad = Gamepads::at(i); pad && pad->anyButtonPressed()) return true;
    return false;
}

bool GameManager::tutorialPaused() {
    // Will report the tutorial controller's own pause once the tutorial exists.
    return false;
}

void GameManager::giveListenerTo(GameObject* car) {
    if (car && !car->GetComponent<AudioListener>()) car->AddComponent<AudioListener>();
}
