// The garage screens' load: "shop" and "garage" build a display model of each of the 35
// cars when they load. Prints the median load time of each (goal: under 0.5 s). Their draw
// calls in a window come from `bench_render shop` and `bench_render garage`.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/data/settings.h"

namespace {
double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
bool runUntil(const std::string& scene, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (eng::SceneManager::activeSceneName() == scene && !eng::SceneManager::PendingLoad()) return true;
        eng::Engine::HeadlessFrames(1);
    }
    return eng::SceneManager::activeSceneName() == scene;
}
}  // namespace

int main() {
    using namespace eng;
    Debug::SetQuiet(true);
    Application::setHeadless(true);
    data::RegisterDataFolder(Application::dataPath());
    PlayerPrefs::SetInt("LanguageChosen", 1);
    SceneManager::LoadScene("preload");
    if (!runUntil("title", 240)) {
        std::fprintf(stderr, "bench_garage: the title was not reached\n");
        return 1;
    }
    for (const char* scene : {"shop", "garage"}) {
        std::vector<double> load;
        for (int run = 0; run < 5; ++run) {
            SceneManager::LoadScene("title");
            runUntil("title", 10);
            auto t0 = std::chrono::steady_clock::now();
            SceneManager::LoadScene(scene);
            Engine::HeadlessFrames(1);
            load.push_back(msSince(t0));
        }
        std::sort(load.begin(), load.end());
        std::printf("garage_screen %s: load %.1f ms (median of %zu)\n", scene, load[load.size() / 2], load.size());
    }
    Engine::Reset();
    return 0;
}
