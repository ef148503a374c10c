// The game's real scene and template files, the settings store in a folder of the test's
// own, and headless frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/script_input.h"
#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/data/settings.h"
#include "engine/render/camera.h"
#include "game/MySceneLoader.h"

namespace flow_test {

class FlowTest : public ::testing::Test {
public:
    void SetUp() override {
        eng::Application::setDataPath(GETAWAY_DATA_DIR);
        eng::data::RegisterDataFolder(GETAWAY_DATA_DIR);
        auto dir = std::filesystem::temp_directory_path() / ("getaway-flow-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        eng::PlayerPrefs::SetFolder(dir.string());
        eng::PlayerPrefs::DeleteAll();
        std::filesystem::remove(dir / "gameservices.json");
    }

    static void frames(int n) { eng::Engine::HeadlessFrames(n); }
    static void realSeconds(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static std::string scene() { return MySceneLoader::loadedLevelName(); }
    // Runs frames until the active scene is `name`, at most `limit` frames; true when it got there.
    static bool runUntilScene(const std::string& name, int limit = 30) {
        for (int i = 0; i < limit && scene() != name; ++i) frames(1);
        return scene() == name;
    }
    static eng::ScriptInputSink& input() { return *eng::GetScriptInput(); }
    // A left click or a tap on the object, through the scene's "Main Camera"; then a few
    // frames to settle.
    static void point(const char* object, bool touch) {
        eng::GameObject* o = eng::GameObject::Find(object);
        eng::GameObject* camera = eng::GameObject::Find("Main Camera");
        ASSERT_TRUE(o && camera) << object;
        eng::Vector3 at = camera->GetComponent<eng::Camera>()->WorldToScreenPoint(o->transform()->position());
        if (touch) {
            input().touch(0, "down", at.x, at.y);
            frames(1);
            input().touch(0, "up", at.x, at.y);
        } else {
            input().mouseMove(at.x, at.y);
            frames(1);
            input().mouseButton(0, true);
            frames(1);
            input().mouseButton(0, false);
        }
        frames(6);
    }
    // "preload" as the app reaches it, with the language already chosen so it passes on.
    void startThroughPreload() {
        eng::PlayerPrefs::SetInt("LanguageChosen", 1);
        eng::SceneManager::LoadScene("preload");
        ASSERT_TRUE(runUntilScene("title", 120));
    }
};

}  // namespace flow_test
