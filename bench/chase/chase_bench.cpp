// A chase frame on "testdrive": the player's car at full throttle under the chase camera,
// cars with the damage model circling round it and rammed every frame (their hit cooldown
// lets one hit in every 1.25 s, each with its smoke, debris and floating text), and 100
// effects from the level's effect pool kept alive, topped up as earlier ones switch
// themselves off.
//
//   bench_chase [CARS]      CARS cars (20 by default): the median and 99th-percentile CPU
//                           time of one headless frame, its heap allocations, the hits taken
//                           and the effects alive on average
//   bench_chase --scaling   the median frame at 10, 20, 40, 80 and 160 cars
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"
#include "weapons/ExplosionPooler.h"

using namespace eng;

namespace {

// Upper bound on the length of Chase::lent: step() lends until this many effects are out, then
// waits for some to end.
constexpr int kEffects = 100;
constexpr int kHitPoints = 100000;  // enough that no car dies during the run

// The pointers are plain, not handles, and are followed in every later step without a check, so a
// chaser's object must outlive the run. circle is a steering value that stays the same for the
// whole run.
struct Chaser {
    CarControl* car;
    Hitpoints* hp;
    float circle;
};

// The caller passes a running counter, so successive calls rotate through six kinds of effect: n =
// 8 gives 8 % 6 = 2, vehicle debris. step() expects that the pool may return null.
GameObject* lendEffect(ExplosionPooler& fx, int n) {
    switch (n % 6) {
        case 0: return fx.getFiery(n % 3);
        case 1: return fx.getDusty(n % 3);
        case 2: return fx.getVehicleDebris(n % 3);
        case 3: return fx.getSparkle(0);
        case 4: return fx.getFire(0);
        default: return fx.getFlame(0);
    }
}

// The ray starts 100 above p and is 200 long, so it finds ground up to 100 above or below p. The
// mask 1u << 15 limits it to layer 15. The result is lifted 1.5 so that a car starts clear of the
// surface; with no hit, p itself is lifted instead.
Vector3 onGround(Vector3 p) {
    RaycastHit hit;
    if (Physics::Raycast(p + Vector3::up() * 100, Vector3::down(), hit, 200, 1u << 15)) return hit.point + Vector3::up() * 1.5f;
    return p + Vector3::up() * 1.5f;
}

// main() must set fx, wall and centre before the first addCars() or step(), because neither tests
// them. playerCar may stay null. Effects are held by handle since they end on their own between
// steps.
struct Chase {
    std::vector<Chaser> chasers;
    std::vector<Handle<GameObject>> lent;
    GameObject* wall = nullptr;
    CarControl* playerCar = nullptr;
    ExplosionPooler* fx = nullptr;
    Vector3 centre;
    // Runs on from step to step and also moves past a request that returned null, so one empty
    // pool does not stop the other kinds from being lent.
    int next = 0;

    // Cars on rings of 20 round a point 60 m ahead of the player.
    void addCars(int count) {
        const char* kinds[] = {"Police_Light", "Police_Medium", "Police_Heavy", "Car_SEDAN", "Civilian_Hatch"};
        // count is the total wanted, not the number to add: after addCars(10), addCars(20) creates
        // ten more.
        while (static_cast<int>(chasers.size()) < count) {
            int i = static_cast<int>(chasers.size());
            // Each further ring is turned by 0.157, half the 0.314 between neighbours, so its cars
            // stand in the gaps of the ring inside it. Car 25 has slot 5 on ring 1: angle 1.571 +
            // 0.157 = 1.728, radius 40 + 14 = 54.
            float a = 6.2832f * static_cast<float>(i % 20) / 20 + static_cast<float>(i / 20) * 0.157f;
            float radius = 40.0f + 14.0f * static_cast<float>(i / 20);
            Vector3 at = onGround(centre + Vector3{std::cos(a) * radius, 0, std::sin(a) * radius + 60});
            // Created inactive so that the raised hit points are in place before the car is first
            // switched on. The factor 57.3 turns radians into degrees, which makes the heading
            // follow the car's place on the ring.
            GameObject* go = InstantiateInactive(Templates::Get(kinds[i % 5]), at, Quaternion::Euler(0, -a * 57.3f, 0));
            auto* hp = go->GetComponent<Hitpoints>();  // every car template carries its damage model
            hp->hp = hp->initHp = kHitPoints;
            go->SetActive(true);
            // Odd and even cars steer opposite ways, so neighbours cross paths instead of
            // following each other.
            chasers.push_back({go->GetComponent<CarControl>(), hp, (i % 2 ? 0.6f : -0.6f)});
        }
    }

    void step() {
        for (Chaser& c : chasers) {
            c.car->accel = 0.6f;
            c.car->tmpSteer = c.circle;
            // The hit is built by hand and sent straight to the car, so damage does not depend on
            // the physics finding a contact. The wall only supplies the object and transform that
            // the collision refers to.
            Collision ram;
            ram.gameObject = wall;
            ram.transform = wall->transform();
            ram.relativeVelocity = {0, 0, 30};
            Engine::SendCollision(c.car->gameObject(), Engine::Phase::Enter, ram);
        }
        if (playerCar) {
            playerCar->accel = 1;
            playerCar->tmpSteer = 0.3f;
        }
        // Ended effects are forgotten before new ones are lent. Otherwise a copy that the pool
        // lends again would stand in the list twice and the count would be too high.
        std::erase_if(lent, [](const Handle<GameObject>& h) { return !h || !h->activeSelf(); });
        // The limit of 64 requests ends the loop when the pools have nothing left. It also spreads
        // the first fill: from empty, at most 64 effects come in the first step and the other 36
        // in the next.
        for (int tries = 0; static_cast<int>(lent.size()) < kEffects && tries < 64; ++tries) {
            GameObject* e = lendEffect(*fx, next++);
            if (!e) continue;
            e->transform()->setPosition(centre + Vector3{Random::Range(-60.0f, 60.0f), 0, Random::Range(-20.0f, 100.0f)});
            e->SetActive(true);
            lent.emplace_back(e);
        }
        // Runs last, so the controls, hits and effects set above all act within this frame.
        Engine::HeadlessFrames(1);
    }

    // Read before and after the measured frames; the difference is the damage taken. At the limit
    // of 1000 cars the sum starts at 100,000,000, which fits an int.
    int hitPoints() const {
        int sum = 0;
        for (const Chaser& c : chasers) sum += c.hp->hp;
        return sum;
    }
};

}  // namespace

int main(int argc, char** argv) {
    bool scaling = argc > 1 && std::string(argv[1]) == "--scaling";
    // atoi gives 0 for text that is not a number, so the range check below refuses that too.
    int count = argc > 1 && !scaling ? std::atoi(argv[1]) : 20;
    if (count < 1 || count > 1000) {
        std::fprintf(stderr, "usage: bench_chase [CARS | --scaling]\n");
        return 2;
    }
    Debug::SetQuiet(true);
    Random::InitState(9);
    Time::setFixedDeltaTime(1.0f / 60);
    data::RegisterDataFolder(GETAWAY_DATA_DIR);
    SceneManager::LoadScene("testdrive");
    Engine::HeadlessFrames(2);
    GameObject* player = GameObject::Find("PELAAJA");
    Chase chase;
    chase.fx = ExplosionPooler::current.get();
    if (!player || !chase.fx) {
        std::printf("chase_frame: error the test level has no player car or effect pool\n");
        return 1;
    }
    // Taken once. The player drives off, but the rings and the effects stay around this starting
    // point.
    chase.centre = player->transform()->position();
    chase.wall = GameObject::Create("ram");
    chase.playerCar = player->GetComponent<CarControl>();
    // Above the limit of 100, so the list does not grow, and allocate, during measured frames.
    chase.lent.reserve(256);

    if (scaling) {
        std::printf("chase_scaling:");
        // The sizes must rise, because the same chase is carried on and addCars() never removes a
        // car.
        for (int n : {10, 20, 40, 80, 160}) {
            chase.addCars(n);
            // Unmeasured steps after each growth, so that new cars and the first effects do not
            // weigh on the median.
            for (int i = 0; i < 120; ++i) chase.step();
            std::vector<double> ms;
            for (int i = 0; i < 600; ++i) {
                auto t0 = std::chrono::steady_clock::now();
                chase.step();
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            }
            std::sort(ms.begin(), ms.end());
            std::printf(" %d_cars: %.3f ms", n, ms[ms.size() / 2]);
            std::fflush(stdout);
        }
        std::printf("\n");
        return 0;
    }

    chase.addCars(count);
    for (int i = 0; i < 300; ++i) chase.step();
    constexpr int kFrames = 3000;
    std::vector<double> ms;
    ms.reserve(kFrames);
    long allocations = 0, effectsAlive = 0;
    // Read after the warm-up, so damage from those 300 steps is left out.
    int hpBefore = chase.hitPoints();
    bench::traceFrom();
    for (int i = 0; i < kFrames; ++i) {
        long before = bench::allocations();
        auto t0 = std::chrono::steady_clock::now();
        chase.step();
        auto t1 = std::chrono::steady_clock::now();
        // Read before the push_back below, which keeps the bench's own bookkeeping out of the
        // count.
        allocations += bench::allocations() - before;
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        effectsAlive += static_cast<long>(chase.lent.size());
    }
    int alive = 0;
    for (const Chaser& c : chase.chasers) alive += c.hp->dead ? 0 : 1;
    std::sort(ms.begin(), ms.end());
    // With 3000 sorted times the 99th percentile is ms[2970], leaving 29 slower frames. The figure
    // for hits is the fall in the summed hit points.
    std::printf(
        "chase_frame: median %.4f ms, p99 %.4f ms, cars %d, allocations_per_frame %.2f, hits_taken %d, cars_alive %d, "
        "effects_alive %.1f\n",
        ms[ms.size() / 2], ms[ms.size() * 99 / 100], count, static_cast<double>(allocations) / kFrames,
        hpBefore - chase.hitPoints(), alive, static_cast<double>(effectsAlive) / kFrames);
    return 0;
}
