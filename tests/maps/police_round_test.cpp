// The police on the desert through the headless runner: once alerted they come out on the
// ring round the player, close in and ram the car, and the wave clock raises the wave.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

float distance(const json& a, const json& b) {
    if (!a.is_array() || !b.is_array()) return INFINITY;
    float s = 0;
    for (int i = 0; i < 3; ++i) s += (a[i].get<float>() - b[i].get<float>()) * (a[i].get<float>() - b[i].get<float>());
    return std::sqrt(s);
}

TEST(PoliceRound, OnTheDesertThePoliceComeOutOnTheRingChaseAndRamTheCar) {
    // The player holds the brake, so the car backs away slowly (and into a robbery spot,
    // whose crew raises the wave too); the alert comes at frame 60.
    const test::SimRun run = test::RunSim(
        "1 key down s\n"
        "60 send GameManager(Clone) AlertCops\n",
        {"--scene", "desert", "--frames", "3660", "--every", "5", "--print",
         "frame,GameManager.cops,GameManager.currentWave,GameManager.thisRoundPlayerDamage,tag:Player:Transform.position,"
         "tag:Enemy#0:GameObject.name,tag:Enemy#0:Transform.position,tag:Enemy#1:Transform.position,"
         "tag:Enemy#2:Transform.position"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::string firstCar;
    float firstDistance = 0, closest = INFINITY;
    int damage = 0, waveBefore = 0, waveAfter = 0;
    for (const json& row : run.rows) {
        if (!row.contains("frame")) continue;
        const int frame = row["frame"];
        const json& player = row["tag:Player:Transform.position"];
        if (firstCar.empty() && row["tag:Enemy#0:GameObject.name"].is_string()) {
            firstCar = row["tag:Enemy#0:GameObject.name"];
            firstDistance = distance(player, row["tag:Enemy#0:Transform.position"]);
        }
        for (const char* car : {"tag:Enemy#0:Transform.position", "tag:Enemy#1:Transform.position",
                                "tag:Enemy#2:Transform.position"})
            closest = std::min(closest, distance(player, row[car]));
        damage = row["GameManager.thisRoundPlayerDamage"];
        if (frame == 945) waveBefore = row["GameManager.currentWave"];
        if (frame == 975) waveAfter = row["GameManager.currentWave"];
    }
    EXPECT_TRUE(firstCar.rfind("LIGHT_", 0) == 0 || firstCar.rfind("MEDIUM_", 0) == 0)
        << firstCar << ": before wave 15 only light and medium cars come";
    EXPECT_NEAR(firstDistance, 69, 12) << "the first car comes out on the ring";
    EXPECT_LT(closest, 5.0f) << "a police car closes in on the car";
    EXPECT_GT(damage, 0) << "and rams it within a minute";
    EXPECT_EQ(waveAfter, waveBefore + 1) << "the wave clock's first raise comes 15 s after the alert";
}

}  // namespace
