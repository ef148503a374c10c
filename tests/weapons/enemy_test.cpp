// Enemy guns and turrets: the per-wave interval, the heat cycle, the turret's load, magazine
// and reload, its generator, and its aim at a target above it.
#include <vector>

#include "tests/weapons/weapon_world.h"
#include "weapons/GunControl.h"
#include "weapons/TowerDefense.h"

using namespace eng;
using namespace weapons_test;

namespace {

// The tests run one enemy gun or one turret over simulated frames and time what it does by
// watching its counters. EnemyGun gives a gun that has already run a frame, so values written
// afterwards are the ones in force. Tower keeps the whole site switched off until its target and
// alert mode are set, so the turret's timing starts when Tower returns. Until measures from its
// own call, so calls made one after another time successive phases: loading, emptying, reloading.
class Enemies : public WeaponWorld {
protected:
    GunControl* EnemyGun() {
        GameObject* go = GameObject::Create("policeGun");
        go->transform()->setPosition({0, 2, 0});
        auto* gun = go->AddComponent<GunControl>();
        frames(1);
        return gun;
    }
    // A turret whose target is an object at `targetAt`; with a generator unless told not.
    TowerDefense* Tower(Vector3 targetAt, bool generator = true) {
        GameObject* site = InstantiateInactive(Templates::Get("TurretSite"), {0, 0, 0}, Quaternion::identity());
        // The generator is removed while the site is still off, so the turret never runs with it
        // present.
        if (!generator) Destroy(site->transform()->Find("generator")->gameObject());
        // The argument includes inactive objects; without it the turret would not be found, since
        // the site is still off.
        auto* tower = site->GetComponentInChildren<TowerDefense>(true);
        tower->alertMode = TowerDefense::AlertMode::always;
        GameObject* target = GameObject::Create("player");
        target->transform()->setPosition(targetAt);
        tower->target = target->transform();
        site->SetActive(true);
        return tower;
    }
    // Seconds until the counter changes, or -1 within `limit`.
    template <class F>
    static float Until(F changed, float limit) {
        // The limit is counted in frames of 1/60 s, so 5 means 300 frames. The condition is tested
        // after each frame, which makes 1/60 the shortest answer.
        for (int i = 1; i <= static_cast<int>(limit * 60); ++i) {
            frames(1);
            if (changed()) return i / 60.0f;
        }
        return -1;
    }
};

TEST_F(Enemies, FireIntervalFollowsTheWaveFromWaveTwo) {
    GunControl* gun = EnemyGun();
    gun->licenseToKill = true;
    // Waves 0 and 1 keep the gun's own 0.25 whatever the wave rate is. Wave 2 takes the rate of
    // 0.3, and in wave 5 a rate of 0.05 is raised to the floor of 0.1.
    const struct { int wave; float npcRate, interval; } rows[] = {{0, 0.05f, 0.25f}, {1, 0.3f, 0.25f},
                                                                  {2, 0.3f, 0.3f}, {5, 0.05f, 0.1f}};
    for (const auto& r : rows) {
        // NPCSettings overwrites the interval, so each row has to put the starting value back.
        gun->fireRate = 0.25f;
        gm->currentWave = r.wave;
        gm->NPCFireRate = r.npcRate;
        gun->NPCSettings();
        EXPECT_FLOAT_EQ(gun->fireRate, r.interval) << "wave " << r.wave;
    }
}

TEST_F(Enemies, ShotsAndTheirHitsComeFromThePoolNotFreshCopies) {
    gm->enemyBullets = {TemplateRef("VehicleBullet0")};
    GameObject* player = Box("player", {0, 1, 12}, {2, 1.5f, 4});
    player->setLayer(16);
    gm->CachePlayer(player);
    GunControl* gun = EnemyGun();
    gun->manualFireRate = true;
    gun->fireRate = 0.1f;
    gun->licenseToKill = true;
    int shots = 0;
    float last = gun->lastShot;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        shots += gun->lastShot != last;
        last = gun->lastShot;
        // The names are looked up after each frame, because a fresh copy might be gone again by
        // the end of the run.
        EXPECT_EQ(GameObject::Find("enemyBulletProjectile"), nullptr);
        EXPECT_EQ(GameObject::Find("EnemyDamage0(Clone)"), nullptr);
    }
    // Two seconds at 0.1 s allow about 20 shots. Without this check a gun that never fired would
    // pass the pool checks above.
    EXPECT_GT(shots, 10);
}

TEST_F(Enemies, HeatCycleCoolsWarmsAndFires) {
    GunControl* gun = EnemyGun();
    gun->canOverheat = true;
    gun->fireRate = 0.05f;
    gun->manualFireRate = true;
    gun->licenseToKill = true;
    // From the maximum: the first step overheats it, and it cools for 2.5 s.
    float shot = gun->lastShot;
    std::vector<float> times;
    // Seven seconds are enough for the cool-down, the warm-up and the first whole burst.
    for (int i = 1; i <= 60 * 7; ++i) {
        frames(1);
        if (gun->lastShot != shot) times.push_back(i / 60.0f);
        shot = gun->lastShot;
    }
    ASSERT_GE(times.size(), 3u);
    // The first burst after the cool-down starts at 2.5 + 0.38 s and lasts about 0.67 s.
    size_t b = 0;
    while (b < times.size() && times[b] < 2.0f) ++b;
    ASSERT_LT(b, times.size());
    EXPECT_NEAR(times[b], 2.5f + 0.38f, 0.1f);
    // Shots less than 0.5 s apart belong to one burst. At an interval of 0.05 s, a longer gap can
    // only be cooling and warming up.
    size_t e = b;
    while (e + 1 < times.size() && times[e + 1] - times[e] < 0.5f) ++e;
    EXPECT_NEAR(times[e] - times[b], 0.67f, 0.1f);
}

TEST_F(Enemies, TurretLoadsFiresItsMagazineAndReloads) {
    TowerDefense* tower = Tower({0, 1, 20});
    const float firstShot = Until([&] { return tower->magazine < 30; }, 5);
    EXPECT_NEAR(firstShot, 2.3f, 0.1f) << "the loading light grows first";
    const float emptied = Until([&] { return tower->magazine == 0; }, 40);
    // The first shot has already left 29 rounds. Each takes a second and one more frame, so 29 ×
    // 61/60 is about 29.5 s.
    EXPECT_NEAR(emptied, 29 * (1 + 1 / 60.0f), 0.1f) << "one shot a second (the first frame after it)";
    const float reloaded = Until([&] { return tower->magazine == 30; }, 5);
    EXPECT_NEAR(reloaded, 3, 0.1f);
    EXPECT_NEAR(Until([&] { return tower->magazine < 30; }, 5), 2.3f, 0.1f) << "a fresh loading phase";
}

TEST_F(Enemies, TurretWithoutAGeneratorPowersDownForGood) {
    TowerDefense* tower = Tower({0, 1, 20}, false);
    // The power has to fail between 1.9 and 2.4 s after the site is switched on.
    seconds(1.9f);
    EXPECT_TRUE(tower->powered);
    seconds(0.5f);
    EXPECT_FALSE(tower->powered);
    seconds(3);
    // Three more seconds are longer than the 2.3 s loading phase, so a full magazine shows that
    // the turret no longer fires.
    EXPECT_EQ(tower->magazine, 30);
    EXPECT_NEAR(tower->transform()->eulerAngles().x, 65, 3) << "the barrel droops";
}

TEST_F(Enemies, TurretLosingPowerWithoutALampPutsTheEffectAtTheTurret) {
    TowerDefense* tower = Tower({0, 1, 20});
    // With the lamp's handle empty, LowPower has to get through without reading the lamp's
    // position.
    tower->myLamp = {};
    tower->LowPower();
    EXPECT_FALSE(tower->powered);
}

TEST_F(Enemies, TurretAimsUpAtATargetAboveUpToItsLimit) {
    // Seen from the ground the target stands about 63 degrees up, steeper than the turret can
    // tilt, so the limit has to come into play.
    TowerDefense* tower = Tower({0, 20, 10});
    seconds(3);
    float pitch = tower->transform()->eulerAngles().x;
    // Euler angles run from 0 to 360 and looking up is negative, so 310 becomes -50.
    if (pitch > 180) pitch -= 360;
    EXPECT_LT(pitch, -30) << "looks up";
    EXPECT_GE(pitch, -50.5f) << "no further than the limit";
}

}  // namespace
