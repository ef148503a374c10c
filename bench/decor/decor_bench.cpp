// The desert's dressing at work during a chase: trees, wind pumps, water, birds, the spot
// glows, street lights, light bars and blinkers. The level is loaded three times for its
// load time; then, in a round with the police alerted, each frame the dressing's own
// per-frame work is timed and its heap allocations counted on top of the engine's frame.
//
// Prints the load time (median), the dressing's CPU time per frame (median and worst), its
// allocations per steady frame, and how many of each kind are at work.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/enter_level.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "game/GameManager.h"
#include "presentation/Blinky.h"
#include "presentation/MovingProps.h"
#include "presentation/Rotation.h"
#include "presentation/Shake.h"
#include "presentation/StreetLight.h"
#include "presentation/Trees.h"
#include "vehicles/CopLight.h"

using namespace eng;

namespace {

constexpr int kWarmFrames = 300;
constexpr int kFrames = 600;
constexpr double kGoalMs = 0.2, kLoadGoalMs = 1500;

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Kind {
    const char* name;
    std::vector<Handle<Component>> live;
};

template <class T>
Kind gather(const char* name) {
    Kind k{name, {}};
    for (T* c : FindObjectsOfType<T>()) k.live.emplace_back(c);
    return k;
}

}  // namespace

int main() {
    Debug::SetQuiet(true);
    Application::setHeadless(true);
    Application::setDataPath(GETAWAY_DATA_DIR);
    Random::InitState(7);
    data::RegisterDataFolder(GETAWAY_DATA_DIR);

    std::vector<double> loads;
    for (int run = 0; run < 3; ++run) {
        Engine::Reset();
        const auto t0 = std::chrono::steady_clock::now();
        SceneManager::LoadScene("desert");
        Engine::HeadlessFrames(1);
        loads.push_back(msSince(t0));
    }
    Engine::Reset();

    if (!bench::EnterLevel("desert", "decor")) return 1;
    Engine::HeadlessFrames(60);
    if (GameManager* gm = GameManager::Instance.get()) gm->AlertCops();
    Engine::HeadlessFrames(kWarmFrames);

    std::vector<Kind> kinds = {gather<Heilunta>("trunks"),        gather<Shake>("shakers"),
                               gather<RotateConstantly>("spinners"), gather<waves>("water"),
                               gather<BirdFlyer>("birds"),        gather<Highlight>("glows"),
                               gather<StreetLight>("street lights"), gather<copLight>("light bars"),
                               gather<Blinky>("blinkers"),        gather<BlinkColor>("tints")};
    std::vector<double> frameMs;
    long allocs = 0;
    for (int f = 0; f < kFrames; ++f) {
        Engine::HeadlessFrames(1);
        // GETAWAY_ALLOC_TRACE=N shows where the dressing of one steady frame allocates.
        if (f == kFrames / 2) bench::traceFrom();
        const long before = bench::allocations();
        const auto t0 = std::chrono::steady_clock::now();
        for (Kind& k : kinds)
            for (const Handle<Component>& h : k.live)
                if (Component* c = h.get(); c && c->enabled() && c->gameObject()->activeInHierarchy()) c->Update();
        frameMs.push_back(msSince(t0));
        allocs += bench::allocations() - before;
    }
    const double med = median(frameMs), worst = *std::max_element(frameMs.begin(), frameMs.end());
    const double load = median(loads);
    std::printf("decor_desert: load %.0f ms (goal under %.0f), dressing %.3f ms a frame median, %.3f worst (goal under %.1f), "
                "%.2f allocations a frame (goal 0)\n",
                load, kLoadGoalMs, med, worst, kGoalMs, static_cast<double>(allocs) / kFrames);
    std::string counts;
    for (const Kind& k : kinds) counts += (counts.empty() ? "" : ", ") + std::to_string(k.live.size()) + " " + k.name;
    std::printf("decor_desert: at work: %s\n", counts.c_str());
    if (med >= kGoalMs || load >= kLoadGoalMs || allocs > 0) std::printf("decor_desert: misses a goal\n");
    Engine::Reset();
    return 0;
}
