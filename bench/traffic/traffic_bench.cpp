// A round with road traffic: "desert" with its path cars, marker chain, pooled cars and
// parked cars, the player's car circling through the town centre at full throttle (it
// cannot be wrecked), 60 s of game time headless after a 10 s warm-up, no police.
//
// The same round runs twice, in two processes: with the traffic and with the setting
// "Traffic" at 0 (parked cars only). Each prints CPU ms per frame (mean and worst), heap
// allocations per frame after the warm-up and the moving traffic cars out on average; the
// difference of the two means is what the traffic costs a frame, its cars' physics included.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "bench/alloc_counter.h"
#include "bench/cpu_time.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/data/settings.h"
#include "engine/sim/runner.h"
#include "game/GameManager.h"
#include "opponents/NPC.h"
#include "opponents/PathAgent1.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/PC.h"

using namespace eng;

namespace {

using bench::CpuMs;

constexpr int kWarmFrames = 600;
constexpr int kFrames = 60 * 60;

// Civilian cars on the move: path cars and AI cars that are awake.
int TrafficOut() {
    int n = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(Name("Civilian"))) {
        const NPC* npc = go->GetComponent<NPC>();
        n += go->GetComponent<PathAgent1>() || (npc && !npc->sleeping) ? 1 : 0;
    }
    return n;
}

int Run(bool traffic) {
    const char* label = traffic ? "traffic_round" : "traffic_off_round";
    Debug::SetQuiet(true);
    Application::setHeadless(true);
    Application::setDataPath(GETAWAY_DATA_DIR);
    Random::InitState(7);
    Time::setFixedDeltaTime(1.0f / 60);
    data::RegisterDataFolder(GETAWAY_DATA_DIR);
    auto prefs = std::filesystem::temp_directory_path() /
                 ("getaway-bench-traffic-" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefs);
    PlayerPrefs::SetFolder(prefs.string());
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Traffic", traffic ? 1 : 0);
    std::string error;
    if (!sim::ReachScene("desert", 600, error)) {
        std::printf("%s: error %s\n", label, error.c_str());
        return 1;
    }
    GameManager* gm = GameManager::Instance.get();
    GameObject* player = GameObject::FindWithTag("Player");
    if (!gm || !player) {
        std::printf("%s: error no round or no player car\n", label);
        return 1;
    }
    if (auto* pc = player->GetComponent<PC>()) pc->setEnabled(false);
    if (auto* hp = player->GetComponent<Hitpoints>()) hp->hp = hp->initHp = 1 << 30;
    CarControl* car = player->GetComponent<CarControl>();

    double total = 0, worst = 0;
    long allocations = 0, trafficSum = 0;
    for (int i = 0; i < kWarmFrames + kFrames; ++i) {
        if (car) {
            car->accel = 1;
            car->brake = 0;
            car->tmpSteer = 0.35f;
        }
        if (i == kWarmFrames) bench::traceFrom();
        const long before = bench::allocations();
        const double t0 = CpuMs();
        Engine::HeadlessFrames(1);
        const double ms = CpuMs() - t0;
        if (i < kWarmFrames) continue;
        allocations += bench::allocations() - before;
        total += ms;
        worst = std::max(worst, ms);
        trafficSum += TrafficOut();
    }
    std::printf("%s: %.3f ms per frame  worst_frame: %.2f ms  allocations_per_frame: %.2f  traffic_out: %.1f  "
                "round_over: %s\n",
                label, total / kFrames, worst, static_cast<double>(allocations) / kFrames,
                static_cast<double>(trafficSum) / kFrames, gm->gameOver ? "yes" : "no");
    std::fflush(stdout);
    std::filesystem::remove_all(prefs);
    return gm->gameOver ? 1 : 0;
}
}  // namespace

int main() {
    // The round without traffic runs first, in a process of its own, so that neither run
    // inherits the other's state.
    const pid_t child = fork();
    if (child == 0) return Run(false);
    int status = 0;
    waitpid(child, &status, 0);
    const int own = Run(true);
    return own != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ? 1 : 0;
}
