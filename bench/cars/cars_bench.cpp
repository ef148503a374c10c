// 40 cars on "testdrive" driven by a script: each holds its own throttle, weaves its
// steering, circles gently and brakes for a second every 8 s; a car that strays 20 m from
// its start turns back towards it, so that every car stays on the level. Prints the CPU
// time per fixed step (60 a second) of the car model alone (its per-frame update and
// physics step) and of the whole frame (cars, physics, everything else), the median of ten
// blocks of 300 steps after 300 steps of warm-up, with the cars' mean speed and how many
// stay upright on the level.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/physics/queries.h"
#include "vehicles/CarControl.h"

using namespace eng;
using Clock = std::chrono::steady_clock;

namespace {

struct Driven {
    CarControl* car;
    float throttle, weave, phase, circle;
    Vector3 home;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    Debug::SetQuiet(true);
    Random::InitState(7);
    Time::setFixedDeltaTime(1.0f / 60);
    data::RegisterDataFolder(GETAWAY_DATA_DIR);
    SceneManager::LoadScene("testdrive");
    Engine::HeadlessFrames(2);

    const char* kinds[] = {"Car_SEDAN", "Car_VAN", "Car_SPORT", "Police_Light", "Police_Medium", "Car_PICKUP", "Car_BUGGY", "Civilian_Sedan"};
    std::vector<Driven> cars;
    for (int i = 0; i < 40; ++i) {
        GameObject* original = Templates::Get(kinds[i % 8]);
        // Laid out round the level's middle, each dropped onto the ground under it.
        Vector3 at{100.0f + (i % 8) * 40.0f, 0, 120.0f + (i / 8) * 60.0f};
        RaycastHit ground;
        at.y = (Physics::Raycast(at + Vector3::up() * 100, Vector3::down(), ground, 200, 1u << 15) ? ground.point.y : 0) + 1.5f;
        GameObject* go = Instantiate(original, at, Quaternion::identity());
        CarControl* car = go->GetComponent<CarControl>();
        cars.push_back({car, Random::Range(0.35f, 1.0f), Random::Range(0.1f, 0.3f), Random::Range(0.0f, 6.28f),
                        (i % 2 ? 1.0f : -1.0f) * Random::Range(0.3f, 0.5f), at});
    }
    Engine::HeadlessFrames(2);
    // The engine stops calling the car models; the loop below calls them itself, so their
    // time can be taken apart from the rest of the frame.
    for (Driven& d : cars) d.car->setEnabled(false);

    auto drive = [&](int step) {
        float t = step / 60.0f;
        for (Driven& d : cars) {
            bool braking = std::fmod(t + d.phase, 8.0f) < 1.0f;
            d.car->accel = braking ? 0 : d.throttle;
            d.car->brake = braking ? 1 : 0;
            d.car->tmpSteer = d.circle + d.weave * std::sin(t * 0.7f + d.phase);
            Vector3 back = d.car->transform()->InverseTransformPoint(d.home);
            if (back.x * back.x + back.z * back.z > 20 * 20) d.car->tmpSteer = std::clamp(std::atan2(back.x, back.z), -1.0f, 1.0f);
        }
    };
    std::vector<double> carBlocks, frameBlocks;
    double carTime = 0, frameTime = 0;
    for (int step = 0; step < 3300; ++step) {
        drive(step);
        auto a = Clock::now();
        Engine::HeadlessFrames(1);
        auto b = Clock::now();
        for (Driven& d : cars) d.car->Update();
        for (Driven& d : cars) d.car->LateUpdate();
        auto c = Clock::now();
        if (step < 300) continue;
        carTime += std::chrono::duration<double, std::milli>(c - b).count();
        frameTime += std::chrono::duration<double, std::milli>(c - a).count();
        if ((step - 300) % 300 == 299) {
            carBlocks.push_back(carTime / 300);
            frameBlocks.push_back(frameTime / 300);
            carTime = frameTime = 0;
        }
    }
    double speed = 0;
    int upright = 0;
    for (Driven& d : cars) {
        speed += d.car->velMag;
        // Upright and still on the level: a car that fell off its edge counts as lost.
        if (d.car->transform()->up().y > 0.7f && d.car->transform()->position().y > -2) ++upright;
    }
    std::printf("cars_step: %.4f ms  frame_step: %.4f ms  cars: %zu  mean_speed: %.1f m/s  upright: %d cars\n",
                Median(carBlocks), Median(frameBlocks), cars.size(), speed / cars.size(), upright);
    return 0;
}
