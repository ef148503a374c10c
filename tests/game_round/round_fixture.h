// A round object on its own, driven through the engine loop, with the settings store in a
// folder of the test's own and no other manager present.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"

namespace round_test {

using Phase = GameManager::GamePhase;

class RoundTest : public ::testing::Test {
public:
    GameManager* gm = nullptr;

    void SetUp() override {
        auto dir = std::filesystem::temp_directory_path() / ("getaway-round-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        eng::PlayerPrefs::SetFolder(dir.string());
        eng::PlayerPrefs::DeleteAll();
        gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // A level is never entered in the first seconds of a run: the start-up scenes and the
        // loading scene come first, and the switch after an early game over counts on it.
        realSeconds(2);
    }

    static void frames(int n) { eng::Engine::HeadlessFrames(n); }
    // Frames of 1/60 s until `seconds` of real time have passed.
    static void realSeconds(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The input manager, as the level scenes carry it.
    static void addInputManager() { eng::GameObject::Create("GamepadManager")->AddComponent<GamepadManager>(); }

    void startRound() {
        gm->loadingDone = true;
        gm->GameStart();
    }
    // What the first police alert does to the round state.
    void alertPolice() {
        gm->cops = true;
        gm->chaseStartTime = eng::Time::time();
        gm->currentPhase = Phase::Chase;
    }
};

}  // namespace round_test
