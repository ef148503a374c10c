// Guns at play: 20 enemy guns around a target firing at their floor interval (0.1 s), their
// pooled bullets held on screen long enough that about 200 are alive, each hit placing a
// pooled damage object that searches its sphere and routes the hit. Prints the median and
// 99th-percentile CPU time of one headless frame and the heap allocations of a steady frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "vehicles/car_links.h"
#include "weapons/BulletCS.h"
#include "weapons/BulletPooler.h"
#include "weapons/GunControl.h"
#include "weapons/Osuma.h"

using namespace eng;

namespace {
constexpr int kGuns = 20;
constexpr float kRing = 15;

int alive(const pool::List& list) {
    int n = 0;
    for (const auto& h : list) n += (h && h->activeSelf()) ? 1 : 0;
    return n;
}
}  // namespace

int main() {
    Debug::SetQuiet(true);
    Random::InitState(9);
    Time::setFixedDeltaTime(1.0f / 60);
    data::RegisterDataFolder(Application::dataPath());
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    Instantiate(Templates::Get("EffectPools"));
    GameObject* poolObject = InstantiateInactive(Templates::Get("BulletPooler"), {}, Quaternion::identity());
    poolObject->SetActive(true);

    // The target: a car-sized box the hits route to, with no receiver behind its router, so
    // the figures are the weapons' own.
    GameObject* target = GameObject::Create("target");
    target->setLayer(16);
    target->setTag("Obstacle");
    target->transform()->setPosition({0, 1, 0});
    carlinks::AddByName<BoxCollider>(target, "BoxCollider")->setSize({2, 1.5f, 4});
    target->AddComponent<Osuma>()->myModule = Osuma::DamageModule::Breakable;
    gm->CachePlayer(target);

    for (int i = 0; i < kGuns; ++i) {
        const float a = i * 2 * 3.14159265f / kGuns;
        GameObject* go = GameObject::Create("gun");
        go->transform()->setPosition({std::cos(a) * kRing, 0, std::sin(a) * kRing});
        auto* gun = go->AddComponent<GunControl>();
        gun->manualFireRate = true;
        gun->fireRate = 0.1f;
        gun->licenseToKill = true;
        gun->lastShot = -Random::Range(0.0f, 0.1f);
    }
    Engine::HeadlessFrames(1);
    BulletPooler* bullets = BulletPooler::current.get();
    // Tracers stay on screen for a second or two, so that about 200 bullets are alive at once.
    for (const auto& b : bullets->carBullets[0]) b->GetComponent<BulletCS>()->bulletDuration = 1.0f;
    gm->loadingDone = true;
    gm->GameStart();
    Engine::HeadlessFrames(180);

    constexpr int kFrames = 3000;
    std::vector<double> ms;
    ms.reserve(kFrames);
    long allocations = 0;
    double bulletsAlive = 0;
    for (int i = 0; i < kFrames; ++i) {
        const long before = bench::allocations();
        const auto t0 = std::chrono::steady_clock::now();
        Engine::HeadlessFrames(1);
        const auto t1 = std::chrono::steady_clock::now();
        allocations += bench::allocations() - before;
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        bulletsAlive += alive(bullets->carBullets[0]);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("weapons_frame: median %.4f ms, p99 %.4f ms, allocations_per_frame %.2f, bullets_alive %.1f, guns %d\n",
                ms[ms.size() / 2], ms[ms.size() * 99 / 100], static_cast<double>(allocations) / kFrames,
                bulletsAlive / kFrames, kGuns);
    return 0;
}
