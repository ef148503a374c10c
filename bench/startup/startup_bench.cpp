// Start-up and level-load wall time, headless: the chain "resolutionPreset" → "preload" →
// "title" (frames of 1/60 s, so its 5 s wait is 300 cheap frames), and a level entered
// through "loading" with the hold skipped by a key press at the ready point: "desert" unless
// another level is named (bench_startup [LEVEL]).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/app/script_input.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/data/settings.h"
#include "game/LevelLoader.h"
#include "game/MySceneLoader.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Frames until the active scene is `name`; the number of frames, or -1 past the limit.
int framesUntil(const std::string& name, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (MySceneLoader::loadedLevelName() == name) return i;
        eng::Engine::HeadlessFrames(1);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string level = argc > 1 ? argv[1] : "desert";
    eng::Debug::SetQuiet(true);
    eng::Application::setHeadless(true);
    eng::Application::setDataPath(GETAWAY_DATA_DIR);
    eng::data::RegisterDataFolder(GETAWAY_DATA_DIR);
    auto dir = std::filesystem::temp_directory_path() / ("getaway-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::PlayerPrefs::SetFolder(dir.string());
    eng::PlayerPrefs::DeleteAll();
    eng::PlayerPrefs::SetInt("LanguageChosen", 1);

    auto start = Clock::now();
    eng::SceneManager::LoadScene("resolutionPreset");
    int chainFrames = framesUntil("title", 600);
    double chainMs = msSince(start);

    eng::PlayerPrefs::SetString("CurrentLevel", level);
    auto loadStart = Clock::now();
    MySceneLoader::LoadLevel("loading");
    int loadFrames = 0;
    bool pressed = false;
    for (; loadFrames < 600 && MySceneLoader::loadedLevelName() != level; ++loadFrames) {
        LevelLoader* loader = eng::FindObjectOfType<LevelLoader>();
        if (!pressed && loader && loader->loadingDone && eng::GetScriptInput()) {
            eng::GetScriptInput()->key("space", true);
            pressed = true;
        }
        eng::Engine::HeadlessFrames(1);
    }
    double loadMs = msSince(loadStart);
    if (pressed) eng::GetScriptInput()->key("space", false);
    bool loaded = MySceneLoader::loadedLevelName() == level;

    std::printf("startup_to_title: %.1f ms startup_frames: %d frames level_load: %.1f ms level_load_frames: %d frames\n",
                chainMs, chainFrames, loadMs, loaded ? loadFrames : -1);
    eng::Engine::Reset();
    std::filesystem::remove_all(dir);
    return chainFrames >= 0 && loaded ? 0 : 1;
}
