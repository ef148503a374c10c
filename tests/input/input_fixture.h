// A clean settings store in a folder of the test's own, a known screen size, and scripted
// keys, pads and touches.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/app/script_input.h"
#include "engine/core/engine.h"
#include "engine/data/settings.h"
#include "engine/devices/gamepad.h"
#include "engine/render/screen.h"
#include "input/GamepadManager.h"

namespace test {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto folder = std::filesystem::temp_directory_path() / ("getaway-input-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        eng::PlayerPrefs::SetFolder(folder.string());
        eng::PlayerPrefs::DeleteAll();
        eng::Screen::SetResolution(1280, 720, false);
    }

    static GamepadManager* makeManager() {
        return eng::GameObject::Create("GamepadManager")->AddComponent<GamepadManager>();
    }
    // A clean engine with one pad in slot 0 and a manager that has seen it; for tables whose
    // cases each start afresh.
    static GamepadManager* freshManagerWithPad() {
        eng::Engine::Reset();
        EXPECT_NE(eng::Gamepads::ConnectVirtual(0), nullptr);
        GamepadManager* gm = makeManager();
        frame();
        return gm;
    }
    static eng::ScriptInputSink& script() { return *eng::GetScriptInput(); }
    static void frame(int count = 1) { eng::Engine::HeadlessFrames(count); }
    static void key(const char* name, bool down) { ASSERT_TRUE(script().key(name, down)) << name; }
    static void tap(const char* name) {
        key(name, true);
        frame();
        key(name, false);
    }
};

}  // namespace test
