// Cars on "desert" ground, in a round entered as play enters it. Each car holds its own
// throttle, weaves its steering, circles gently and brakes for a second every 8 s; a car that
// strays 20 m from its start turns back towards it. The player's car is parked and cannot be
// wrecked, so the round never ends and every car drives the whole run.
//
//   bench_cars [CARS]      CARS cars (40 by default): the frame's CPU time, the cars' share
//                          of it per car, their mean speed over the run, how many stay up,
//                          and heap allocations per frame with the cars and without them
//   bench_cars --scaling   ms per frame at 10, 20, 40, 80 and 160 cars
//
// Frames are 1/60 s; each figure is the median of blocks of 300 frames after a warm-up, in
// CPU time of the main thread.
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/cpu_time.h"
#include "bench/enter_level.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/data/settings.h"
#include "engine/physics/queries.h"
#include "engine/sim/runner.h"
#include "game/GameManager.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"

using namespace eng;

namespace {

using bench::CpuMs;
using bench::Median;

constexpr int kBlock = 300;

struct Driven {
    CarControl* car;
    float throttle, weave, phase, circle;
    Vector3 home;
};

struct Round {
    Vector3 centre;
    std::vector<Driven> cars;
    int step = 0;
    double speedSum = 0;
    long speedSamples = 0;
    long allocations = 0;  // heap allocations in the measured frames
};

// Spots on a 40 m grid round the map's middle with open ground under them (no building,
// no water), in a fixed order.
Vector3 SpotFor(const Round& r, int i) {
    for (int k = i;; k += 997) {
        int ring = static_cast<int>(std::sqrt(static_cast<float>(k))) + 1;
        int side = 2 * ring + 1;
        Vector3 at = r.centre + Vector3{static_cast<float>(k % side - ring) * 40.0f, 0, static_cast<float>(k / side % side - ring) * 40.0f};
        RaycastHit hit;
        if (!Physics::Raycast(at + Vector3::up() * 200, Vector3::down(), hit, 400)) continue;
        if (hit.gameObject()->layer() != 15 || hit.point.y < -1.0f) continue;
        return hit.point + Vector3::up() * 1.5f;
    }
}

void AddCars(Round& r, int count) {
    const char* kinds[] = {"Car_SEDAN", "Car_VAN", "Car_SPORT", "Police_Light", "Police_Medium", "Car_PICKUP", "Car_BUGGY", "Civilian_Sedan"};
    while (static_cast<int>(r.cars.size()) < count) {
        int i = static_cast<int>(r.cars.size());
        Vector3 at = SpotFor(r, i + 1);
        GameObject* go = Instantiate(Templates::Get(kinds[i % 8]), at, Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
        r.cars.push_back({go->GetComponent<CarControl>(), Random::Range(0.35f, 1.0f), Random::Range(0.1f, 0.3f),
                          Random::Range(0.0f, 6.28f), (i % 2 ? 1.0f : -1.0f) * Random::Range(0.3f, 0.5f), at});
    }
}

void Drive(Round& r) {
    float t = static_cast<float>(r.step++) / 60.0f;
    for (Driven& d : r.cars) {
        bool braking = std::fmod(t + d.phase, 8.0f) < 1.0f;
        d.car->accel = braking ? 0 : d.throttle;
        d.car->brake = braking ? 1 : 0;
        d.car->tmpSteer = d.circle + d.weave * std::sin(t * 0.7f + d.phase);
        Vector3 back = d.car->transform()->InverseTransformPoint(d.home);
        if (back.x * back.x + back.z * back.z > 20 * 20) d.car->tmpSteer = std::clamp(std::atan2(back.x, back.z), -1.0f, 1.0f);
    }
}

// Median ms per frame over `blocks` blocks after `warm` frames, with the cars' speed summed.
double Measure(Round& r, int warm, int blocks) {
    std::vector<double> ms;
    for (int i = 0; i < warm + blocks * kBlock; ++i) {
        Drive(r);
        if (i == warm) bench::traceFrom();
        long before = bench::allocations();
        double a = CpuMs();
        Engine::HeadlessFrames(1);
        if (i < warm) continue;
        r.allocations += bench::allocations() - before;
        if ((i - warm) % kBlock == 0) ms.push_back(0);
        ms.back() += (CpuMs() - a) / kBlock;
        for (const Driven& d : r.cars) r.speedSum += d.car->velMag;
        r.speedSamples += static_cast<long>(r.cars.size());
    }
    return Median(ms);
}

bool EnterDesert(Round& r) {
    if (!bench::EnterLevel("desert", "cars")) return false;
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) {
        std::printf("cars: error the level start placed no player car\n");
        return false;
    }
    // Parked and unbreakable: the bench's cars may ram it without ending the round.
    if (auto* car = player->GetComponent<CarControl>()) car->setEnabled(false);
    if (auto* hp = player->GetComponent<Hitpoints>()) hp->hp = hp->initHp = 1 << 30;
    r.centre = player->transform()->position();
    return true;
}

bool RoundOver() {
    GameManager* gm = GameManager::Instance.get();
    return !gm || gm->gameOver;
}

}  // namespace

int main(int argc, char** argv) {
    bool scaling = argc > 1 && std::string(argv[1]) == "--scaling";
    int count = argc > 1 && !scaling ? std::atoi(argv[1]) : 40;
    if (count < 1 || count > 1000) {
        std::fprintf(stderr, "usage: bench_cars [CARS | --scaling]\n");
        return 2;
    }
    Debug::SetQuiet(true);
    Application::setHeadless(true);
    Application::setDataPath(GETAWAY_DATA_DIR);
    Random::InitState(7);
    Time::setFixedDeltaTime(1.0f / 60);
    data::RegisterDataFolder(GETAWAY_DATA_DIR);
    Round r;
    if (!EnterDesert(r)) return 1;

    if (scaling) {
        std::printf("cars_scaling:");
        for (int n : {10, 20, 40, 80, 160}) {
            AddCars(r, n);
            std::printf(" %d_cars: %.3f ms", n, Measure(r, 120, 2));
            std::fflush(stdout);
        }
        std::printf("  round_over: %s\n", RoundOver() ? "yes" : "no");
        return RoundOver() ? 1 : 0;
    }

    double empty = Measure(r, 120, 2);
    long emptyAllocations = r.allocations;
    r.allocations = 0;
    AddCars(r, count);
    double full = Measure(r, 300, 8);
    int upright = 0;
    for (Driven& d : r.cars)
        if (d.car->transform()->up().y > 0.7f && d.car->transform()->position().y > -5) ++upright;
    std::printf("cars_frame: %.4f ms  empty_frame: %.4f ms  per_car: %.2f us  cars: %d  mean_speed: %.1f m/s  "
                "upright: %d cars  allocations_per_frame: %.2f  empty_allocations_per_frame: %.2f  round_over: %s\n",
                full, empty, (full - empty) * 1000.0 / count, count, r.speedSum / std::max(1L, r.speedSamples), upright,
                static_cast<double>(r.allocations) / (8 * kBlock), static_cast<double>(emptyAllocations) / (2 * kBlock),
                RoundOver() ? "yes" : "no");
    return RoundOver() ? 1 : 0;
}
