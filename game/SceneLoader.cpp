/*
 * Waits for a key or pad press, then starts one coroutine that loads the scene while Update goes
 * on pulsing the text. loadScene links the two: it blocks a second load and turns the pulse on.
 */
#include "game/SceneLoader.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/devices/gamepad.h"
#include "engine/devices/input.h"
#include "game/MySceneLoader.h"

REGISTER_COMPONENT(SceneLoader) {
    t.field("scene", &SceneLoader::scene);
    t.field("loadingText", &SceneLoader::loadingText);
}

void SceneLoader::Start() { eng::Debug::Log("<color=#FF0000>Obsolete script?</color>"); }

void SceneLoader::Update() {
    // The active device is the first pad plugged in.
    eng::Gamepad* pad = eng::Gamepads::at(0);
    bool press = eng::Input::GetKeyUp(eng::KeyCode::Space) ||
                 (pad && (pad->pressed(eng::GamepadButton::Action1) || pad->pressed(eng::GamepadButton::Menu)));
    if (press && !loadScene) {
        loadScene = true;
        if (loadingText) loadingText->text = "Loading...";
        StartCoroutine(LoadNewScene(), "LoadNewScene");
    }
    if (loadScene && loadingText) {
        // Alpha climbs from 0 to 1 and falls back over two seconds: a time of 3.5 gives t 1.5 and
        // alpha 0.5.
        float t = std::fmod(eng::Time::time(), 2.0f);
        loadingText->color.a = 1.0f - std::fabs(t - 1.0f);
    }
}

eng::Routine SceneLoader::LoadNewScene() {
    eng::PlayerPrefs::SetString("CurrentLevel", "desert");
    auto op = MySceneLoader::LoadLevelAsync(scene);
    while (op && !op->isDone()) co_await eng::NextFrame();
}
