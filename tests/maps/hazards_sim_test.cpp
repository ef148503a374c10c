// The desert's roadblocks and kill plane in real rounds through the headless runner: once the
// police are out and the first wave is up, roadblocks go up behind the car, no more than the
// wave allows; a car dropped through the ground onto the kill plane is destroyed; a car put
// down in the Dry Wash drowns; a car braking hard on the road leaves skid marks; a downed power
// line on the Mine Road does nothing until the late waves, then hurts a car standing on it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/sim_run.h"

namespace {

TEST(HazardsSim, OnTheDesertARoadblockGoesUpOnceThePoliceAreOutAndTheWaveAllowsOne) {
    std::string fields = "frame,GameManager.maxObstacles";
    for (int i = 1; i <= 8; ++i) fields += ",Roadblock " + std::to_string(i) + ":ObstacleSpawnpoint.occupied";
    const test::SimRun run = test::RunSim("1 key down s\n60 send GameManager(Clone) AlertCops\n"
                                          "61 send GameManager(Clone) WaveUp\n",
                                          {"--scene", "desert", "--frames", "600", "--every", "59", "--print", fields});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 3u) << run.out;
    auto taken = [](const nlohmann::json& row) {
        int n = 0;
        for (auto it = row.begin(); it != row.end(); ++it) n += it.value().is_boolean() && it.value().get<bool>();
        return n;
    };
    EXPECT_EQ(taken(run.rows[0]), 0) << "none before the police are out\n" << run.out;
    const int allowed = run.rows.back()["GameManager.maxObstacles"].get<int>();
    EXPECT_GE(taken(run.rows.back()), 1) << run.out;
    EXPECT_LE(taken(run.rows.back()), allowed) << "no more than the wave allows\n" << run.out;
}

TEST(HazardsSim, OnTheDesertACarFallingOntoTheKillPlaneIsDestroyed) {
    const test::SimRun run = test::RunSim("30 place tag:Player at KillPlane\n",
                                          {"--scene", "desert", "--frames", "120", "--every", "20", "--print",
                                           "frame,tag:Player:Hitpoints.dead,tag:Player:Transform.position"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 3u) << run.out;
    EXPECT_EQ(run.rows.front()["tag:Player:Hitpoints.dead"], false) << run.out;
    EXPECT_EQ(run.rows.back()["tag:Player:Hitpoints.dead"], true) << run.out;
}

TEST(HazardsSim, OnTheDesertACarPutDownInTheDryWashDrowns) {
    const std::string water = "WaterVolumes/Dry Wash 4";
    const test::SimRun run = test::RunSim("30 place tag:Player at " + water + "\n",
                                          {"--scene", "desert", "--frames", "200", "--every", "20", "--print",
                                           "frame,tag:Player:Hitpoints.dead," + water + ":WaterSplash.playerKilled"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 8u) << run.out;
    EXPECT_EQ(run.rows[1]["tag:Player:Hitpoints.dead"], false) << "alive on the bank\n" << run.out;
    EXPECT_EQ(run.rows.back()[water + ":WaterSplash.playerKilled"], true) << run.out;
    EXPECT_EQ(run.rows.back()["tag:Player:Hitpoints.dead"], true) << "drowned\n" << run.out;
}

TEST(HazardsSim, OnTheDesertACarBrakingHardOnTheRoadLeavesSkidMarks) {
    const test::SimRun run = test::RunSim("90 key down s\n",
                                          {"--scene", "desert", "--frames", "130", "--every", "10", "--print",
                                           "frame,skidmark_0:GameObject.active,SkidPool:SkidPooler.pooledSkidmark"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 10u) << run.out;
    EXPECT_EQ(run.rows[0]["SkidPool:SkidPooler.pooledSkidmark"].size(), 60u) << run.out;
    EXPECT_TRUE(run.rows[7]["skidmark_0:GameObject.active"].is_null()) << "no marks while it only drives\n" << run.out;
    EXPECT_EQ(run.rows.back()["skidmark_0:GameObject.active"], true) << "the brakes mark the road\n" << run.out;
}

TEST(HazardsSim, OnTheDesertTheDownedWireOnTheMineRoadHurtsACarOnItOnlyFromWaveFifteen) {
    const std::string wire = "DownedWires/MineRoad";
    std::string script = "40 place tag:Player at " + wire + "\n";
    for (int i = 0; i < 15; ++i) script += "200 send GameManager(Clone) WaveUp\n";
    for (int f = 210; f <= 400; f += 10) script += std::to_string(f) + " place tag:Player at " + wire + "\n";
    const test::SimRun run = test::RunSim(script, {"--scene", "desert", "--frames", "400", "--every", "30", "--print",
                                                   "frame,GameManager.currentWave,GameManager.currentHitpoints," + wire +
                                                       ":DamageDealer.lastHit"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string lastHit = wire + ":DamageDealer.lastHit";
    const nlohmann::json* held = nullptr;
    for (const auto& row : run.rows) {
        if (row["GameManager.currentWave"].get<int>() < 15) {
            EXPECT_EQ(row[lastHit].get<float>(), 1.0f) << "idle before wave 15, though the car drove over it\n" << run.out;
            EXPECT_EQ(row["GameManager.currentHitpoints"], 3) << run.out;
        }
        // The first spark after the car has been held on the wire for a whole 3 s.
        if (!held && row[lastHit].get<float>() > 9) held = &row;
    }
    ASSERT_NE(held, nullptr) << run.out;
    EXPECT_EQ((*held)["GameManager.currentHitpoints"], 2) << "one hit point a spark\n" << run.out;
}

}  // namespace
