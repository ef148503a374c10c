// A chase frame on "testdrive": the player's car at full throttle under the chase camera,
// 20 cars with the damage model circling round it and rammed every frame (their hit
// cooldown lets one hit in every 1.25 s, each with its smoke, debris and floating text),
// and 100 effects from the level's effect pool kept alive, topped up as earlier ones switch
// themselves off. Prints the median and 99th-percentile CPU time of one headless frame,
// its heap allocations, the hits taken and the effects alive on average.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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

constexpr int kCars = 20;
constexpr int kEffects = 100;
constexpr int kHitPoints = 100000;  // enough that no car dies during the run

struct Chaser {
    CarControl* car;
    Hitpoints* hp;
    float circle;
};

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

Vector3 onGround(Vector3 p) {
    RaycastHit hit;
    if (Physics::Raycast(p + Vector3::up() * 100, Vector3::down(), hit, 200, 1u << 15)) return hit.point + Vector3::up() * 1.5f;
    return p + Vector3::up() * 1.5f;
}

}  // namespace

int main() {
    Debug::SetQuiet(true);
    Random::InitState(9);
    Time::setFixedDeltaTime(1.0f / 60);
    data::RegisterDataFolder(GETAWAY_DATA_DIR);
    SceneManager::LoadScene("testdrive");
    Engine::HeadlessFrames(2);
    GameObject* player = GameObject::Find("PELAAJA");
    ExplosionPooler* fx = ExplosionPooler::current.get();
    if (!player || !fx) {
        std::printf("chase_frame: error the test level has no player car or effect pool\n");
        return 1;
    }
    Vector3 centre = player->transform()->position();

    const char* kinds[] = {"Police_Light", "Police_Medium", "Police_Heavy", "Car_SEDAN", "Civilian_Hatch"};
    std::vector<Chaser> chasers;
    for (int i = 0; i < kCars; ++i) {
        float a = 6.2832f * i / kCars;
        Vector3 at = onGround(centre + Vector3{std::cos(a) * 40, 0, std::sin(a) * 40 + 60});
        GameObject* go = InstantiateInactive(Templates::Get(kinds[i % 5]), at, Quaternion::Euler(0, -a * 57.3f, 0));
        auto* hp = go->GetComponent<Hitpoints>();  // every car template carries its damage model
        hp->hp = hp->initHp = kHitPoints;
        go->SetActive(true);
        chasers.push_back({go->GetComponent<CarControl>(), hp, (i % 2 ? 0.6f : -0.6f)});
    }
    GameObject* wall = GameObject::Create("ram");
    CarControl* playerCar = player->GetComponent<CarControl>();
    std::vector<Handle<GameObject>> lent;
    lent.reserve(256);
    int next = 0;
    auto step = [&] {
        for (Chaser& c : chasers) {
            c.car->accel = 0.6f;
            c.car->tmpSteer = c.circle;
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
        std::erase_if(lent, [](const Handle<GameObject>& h) { return !h || !h->activeSelf(); });
        for (int tries = 0; static_cast<int>(lent.size()) < kEffects && tries < 64; ++tries) {
            GameObject* e = lendEffect(*fx, next++);
            if (!e) continue;
            e->transform()->setPosition(centre + Vector3{Random::Range(-60.0f, 60.0f), 0, Random::Range(-20.0f, 100.0f)});
            e->SetActive(true);
            lent.emplace_back(e);
        }
        Engine::HeadlessFrames(1);
    };
    for (int i = 0; i < 300; ++i) step();

    constexpr int kFrames = 3000;
    std::vector<double> ms;
    ms.reserve(kFrames);
    long allocations = 0, effectsAlive = 0;
    int hpBefore = 0, hpAfter = 0;
    for (const Chaser& c : chasers) hpBefore += c.hp->hp;
    for (int i = 0; i < kFrames; ++i) {
        long before = bench::allocations();
        auto t0 = std::chrono::steady_clock::now();
        step();
        auto t1 = std::chrono::steady_clock::now();
        allocations += bench::allocations() - before;
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        effectsAlive += static_cast<long>(lent.size());
    }
    int alive = 0;
    for (const Chaser& c : chasers) {
        hpAfter += c.hp->hp;
        alive += c.hp->dead ? 0 : 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "chase_frame: median %.4f ms, p99 %.4f ms, allocations_per_frame %.2f, hits_taken %d, cars_alive %d, "
        "effects_alive %.1f\n",
        ms[ms.size() / 2], ms[ms.size() * 99 / 100], static_cast<double>(allocations) / kFrames, hpBefore - hpAfter,
        alive, static_cast<double>(effectsAlive) / kFrames);
    return 0;
}
