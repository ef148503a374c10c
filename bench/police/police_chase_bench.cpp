// The heavy chase: "desert" at wave 20, the police at the enemy cap and the helicopter on a
// sortie, chasing the player's car for 60 s of game time headless. The player's car circles
// round the town at full throttle and cannot be wrecked, so the round never ends.
//
// Prints CPU ms per simulated second and the worst frame, heap allocations per frame after
// the warm-up, the police out on average, and the peak resident memory.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "bench/enter_level.h"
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
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/PC.h"

using namespace eng;

namespace {

using bench::CpuMs;

constexpr int kWarmFrames = 600;
constexpr int kFrames = 60 * 60;

int PoliceOut() {
    int n = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(Name("Enemy")))
        if (go->name().find('_') != std::string::npos) ++n;
    return n;
}
}  // namespace

int main() {
    Debug::SetQuiet(true);
    Application::setHeadless(true);
    Application::setDataPath(GETAWAY_DATA_DIR);
    Random::InitState(7);
    Time::setFixedDeltaTime(1.0f / 60);
    data::RegisterDataFolder(GETAWAY_DATA_DIR);
    if (!bench::EnterLevel("desert", "police_chase")) return 1;
    GameManager* gm = GameManager::Instance.get();
    GameObject* player = GameObject::FindWithTag("Player");
    if (!gm || !player) {
        std::printf("police_chase: error no round or no player car\n");
        return 1;
    }
    // The bot drives the car itself, and the car takes every hit.
    if (auto* pc = player->GetComponent<PC>()) pc->setEnabled(false);
    if (auto* hp = player->GetComponent<Hitpoints>()) hp->hp = hp->initHp = 1 << 30;
    CarControl* car = player->GetComponent<CarControl>();
    gm->AlertCops();
    while (gm->currentWave < 20) gm->WaveUp();
    gm->maxEnemies = gm->limitMaxEnemies;
    gm->AlertHelicopters(true);
    gm->helicopterDuration = 1e6f;

    double total = 0, worst = 0;
    long allocations = 0, policeSum = 0;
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
        policeSum += PoliceOut();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("police_chase: %.1f ms per simulated second  worst_frame: %.2f ms  allocations_per_frame: %.2f  "
                "police_out: %.1f  wave: %d  helicopter: %s  peak_rss: %.0f MB  round_over: %s\n",
                total / (kFrames / 60.0), worst, static_cast<double>(allocations) / kFrames,
                static_cast<double>(policeSum) / kFrames, gm->currentWave, gm->getHelicopter() ? "yes" : "no",
                usage.ru_maxrss / 1024.0, gm->gameOver ? "yes" : "no");
    std::filesystem::remove_all(PlayerPrefs::Folder());
    return gm->gameOver ? 1 : 0;
}
