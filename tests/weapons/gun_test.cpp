// The player's gun: each weapon's pace and heat cycle, real-time pace in bullet time, the
// stopped game, the spread, and what it does before the police come.
#include <cmath>
#include <set>
#include <vector>

#include "garage/UpgradeManager.h"
#include "tests/weapons/weapon_world.h"

using namespace eng;
using namespace weapons_test;

namespace {

class Gun : public WeaponWorld {
protected:
    // Runs `seconds` of frames and gives the time of each shot, from the run's start.
    std::vector<float> ShotTimes(float seconds) {
        std::vector<float> times;
        const int n = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 1; i <= n; ++i) {
            const int before = gm->bulletsShot;
            frames(1);
            if (gm->bulletsShot > before) times.push_back(i / 60.0f);
        }
        return times;
    }
    static float Gap(const std::vector<float>& t, size_t i) { return t[i + 1] - t[i]; }
};

constexpr float kFrame = 1.0f / 60;

TEST_F(Gun, HoldsFireUntilThePoliceAreAlerted) {
    Enemy({0, 1, 10});
    GunControl2* gun = Turret(2);
    EXPECT_TRUE(ShotTimes(2).empty());
    EXPECT_EQ(gun->gunTemperature, 0);
    gm->cops = true;
    EXPECT_FALSE(ShotTimes(2).empty());
}

TEST_F(Gun, EachWeaponKeepsItsPace) {
    // first: time of the first shot from cold; gap: time between shots in a burst.
    const struct {
        int weapon;
        float first, gap;
    } rows[] = {
        {0, kFrame, 0.462f},  // pistol: no heat model
        {2, 0.70f, 0.151f},   // minigun: warms up first
        {6, kFrame, 0.183f},  // submachine gun: a minimum but no warm-up gate
        {9, kFrame, 0.7f},    // heavy pistol: the same
        {10, 0.10f, 0.092f},  // assault rifle: a short warm-up
    };
    for (const auto& r : rows) {
        Hitpoints* target = Enemy({0, 1, 10});
        GunControl2* gun = Turret(r.weapon);
        gm->cops = true;
        const std::vector<float> t = ShotTimes(1.5f);
        ASSERT_GE(t.size(), 2u) << gun->debugNames[r.weapon];
        EXPECT_NEAR(t[0], r.first, 2 * kFrame) << gun->debugNames[r.weapon];
        EXPECT_NEAR(Gap(t, 0), r.gap, kFrame) << gun->debugNames[r.weapon];
        gun->gameObject()->SetActive(false);
        target->gameObject()->SetActive(false);
        gm->cops = false;
    }
}

TEST_F(Gun, MinigunWarmsFiresOverheatsAndCoolsInACycle) {
    Enemy({0, 1, 10});
    Turret(2);
    gm->cops = true;
    const std::vector<float> t = ShotTimes(7);
    ASSERT_GT(t.size(), 10u);
    size_t burstEnd = 0;
    while (burstEnd + 1 < t.size() && Gap(t, burstEnd) < 0.5f) ++burstEnd;
    ASSERT_LT(burstEnd + 1, t.size()) << "a second burst follows";
    EXPECT_NEAR(t[0], 0.70f, 2 * kFrame) << "warm-up";
    EXPECT_NEAR(t[burstEnd] - t[0], 2.77f, 0.151f) << "fire until hot";
    EXPECT_NEAR(t[burstEnd + 1] - t[0], 2.77f + 2.1f + 0.70f, 0.05f) << "cool-down, then a new warm-up";
}

TEST_F(Gun, SniperWarmsForEveryShotAndGoesColdWithoutATarget) {
    Hitpoints* target = Enemy({0, 1, 10});
    GunControl2* gun = Turret(3);
    gm->cops = true;
    const std::vector<float> t = ShotTimes(4.5f);
    ASSERT_GE(t.size(), 2u);
    EXPECT_NEAR(t[0], 1.30f, 2 * kFrame);
    // The heat window outlasts no shot: each one cools to nothing and warms up afresh.
    EXPECT_GT(Gap(t, 0), 1.30f + 0.04f);
    frames(30);
    ASSERT_GT(gun->gunTemperature, 0);
    target->gameObject()->SetActive(false);
    frames(1);
    EXPECT_EQ(gun->gunTemperature, 0);
}

TEST_F(Gun, FastFireShortensTheUnheatedWeapons) {
    auto* garage = GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
    frames(1);
    garage->vehicles[garage->currentVehicleName].firepower = 0;  // the car's pistol
    garage->rateOfFire = 0.75f;
    Enemy({0, 1, 10});
    Turret(0);
    gm->cops = true;
    const std::vector<float> t = ShotTimes(1.2f);
    ASSERT_GE(t.size(), 3u);
    EXPECT_NEAR(Gap(t, 1), 0.462f * 0.75f, kFrame);
}

TEST_F(Gun, BulletTimeKeepsTheRealTimePace) {
    Enemy({0, 1, 10});
    GunControl2* gun = Turret(2);
    gm->cops = true;
    gm->regularTimeScale = 0.17f;
    const std::vector<float> t = ShotTimes(1.5f);  // real seconds: one frame is 1/60 s
    ASSERT_GE(t.size(), 3u);
    EXPECT_NEAR(t[0], 0.70f, 2 * kFrame) << "warm-up in real time";
    EXPECT_NEAR(Gap(t, 0), 0.151f, kFrame);
    EXPECT_TRUE(std::isfinite(gun->gunTemperature));
}

TEST_F(Gun, AStoppedGameHoldsTheGun) {
    Enemy({0, 1, 10});
    GunControl2* gun = Turret(2);
    gm->cops = true;
    frames(20);
    const float warm = gun->gunTemperature;
    ASSERT_GT(warm, 0);
    gm->regularTimeScale = 0;
    EXPECT_TRUE(ShotTimes(3).empty());
    EXPECT_FLOAT_EQ(gun->gunTemperature, warm) << "neither NaN nor creeping past the gate";
    gm->regularTimeScale = 1;
    EXPECT_FALSE(ShotTimes(1).empty());
}

TEST_F(Gun, SpreadTiltsEachBulletByOneOfFiveSteps) {
    Enemy({0, 1, 10});
    GunControl2* gun = Turret(0);
    gm->cops = true;
    std::set<int> tilts;
    for (int shot = 0; shot < 40; ++shot) {
        gun->lastShot = -10;
        const int before = gm->bulletsShot;
        frames(1);
        ASSERT_EQ(gm->bulletsShot, before + 1);
        for (const auto& b : pool->bullets[0])
            if (b->activeSelf()) {
                float pitch = b->transform()->eulerAngles().x;
                if (pitch > 180) pitch -= 360;
                tilts.insert(static_cast<int>(std::lround(pitch * 2)));
                b->SetActive(false);
            }
    }
    // Pistol spread 16: -16, -8, 0, 8 and 16 degrees, in half degrees.
    EXPECT_EQ(tilts, (std::set<int>{-32, -16, 0, 16, 32}));
}

TEST_F(Gun, AnEmptyPoolCountsAShotPerIntervalNotPerFrame) {
    pool->weaponBullets.clear();
    Enemy({0, 1, 10});
    Turret(0);
    gm->cops = true;
    const std::vector<float> t = ShotTimes(1);
    ASSERT_GE(t.size(), 2u);
    EXPECT_NEAR(Gap(t, 0), 0.462f, kFrame);
}

}  // namespace
