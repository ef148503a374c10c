// Map build and level load: for every map, the time to make it from its description
// (geometry, validation and scene data) and to load its scene with geometry, colliders and
// nav mesh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "tools/mapbuilder/map_scene.h"
#include "tools/mapbuilder/map_validator.h"

namespace {
double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
// Takes a copy, so the caller's values keep their order. The list must hold at least one value;
// with an even count the upper of the two middle values is returned.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main() {
    using namespace eng;
    Debug::SetQuiet(true);
    Application::setHeadless(true);
    data::RegisterDataFolder(Application::dataPath());
    for (const char* map : {"desert", "winter", "peaks", "dtroit", "vegas", "arena", "tutorial"}) {
        std::vector<double> build, load;
        int triangles = 0;
        // With three runs the median is the middle one, so a single slow run, such as a first one
        // with cold caches, does not set the figure.
        for (int run = 0; run < 3; ++run) {
            auto t0 = std::chrono::steady_clock::now();
            mapbuilder::MapDescription m;
            std::vector<std::string> errors;
            mapbuilder::LoadMap(std::string(Application::dataPath()) + "/maps/" + map + ".json", m, errors);
            mapbuilder::MapGeometry g(m);
            auto faults = mapbuilder::ValidateMap(g);
            std::string scene = mapbuilder::WriteScene(g).dump();
            build.push_back(msSince(t0));
            triangles = g.triangleCount();

            // Reset runs between the two clocks, so its cost counts in neither the build nor the
            // load time.
            Engine::Reset();
            auto t1 = std::chrono::steady_clock::now();
            SceneManager::LoadScene(map);
            // The load clock stops after one headless frame, so the load figure includes that
            // frame's work as well.
            Engine::HeadlessFrames(1);
            load.push_back(msSince(t1));
        }
        std::printf("map_%s: build %.1f ms, load %.1f ms, triangles %d\n", map, median(build), median(load), triangles);
    }
    Engine::Reset();
    return 0;
}
