// The desert's props in a real round through the headless runner: put at the road works on the ring road south
// of town, the car drives through the crates and the barrier; they break, their coins are drawn
// in and taken, and the round money rises. A parked police car wrecked where it stands leaves
// a wreck that slides on ahead along its heading as it appears. A fuel barrel at the mine,
// rammed, blows its lid high up, the lid colliding only from the top of its flight.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/sim_run.h"

namespace {

TEST(PropsSim, OnTheDesertTheCarBreaksThroughTheRoadWorksAndTakesTheCoins) {
    const test::SimRun run = test::RunSim(
        "30 place tag:Player at tag:ObstacleSpawnpoint#6\n",
        {"--scene", "desert", "--frames", "420", "--every", "30", "--print",
         "GameManager.currentMoney,Road Works Crate:GameObject.active,Road Works Barrier:GameObject.active"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 13u) << run.out;
    const auto& start = run.rows[1];
    EXPECT_EQ(start["Road Works Crate:GameObject.active"], true) << run.out;
    EXPECT_EQ(start["Road Works Barrier:GameObject.active"], true);
    EXPECT_EQ(start["GameManager.currentMoney"], 0);
    const auto& end = run.rows.back();
    EXPECT_TRUE(end["Road Works Crate:GameObject.active"].is_null()) << "the crate broke\n" << run.out;
    EXPECT_TRUE(end["Road Works Barrier:GameObject.active"].is_null()) << "the barrier broke\n" << run.out;
    EXPECT_GE(end["GameManager.currentMoney"].get<int>(), 4) << "their coins were taken\n" << run.out;
}

TEST(PropsSim, OnTheDesertAParkedPoliceCarsWreckSlidesOnAheadAsItAppears) {
    const test::SimRun run = test::RunSim("30 send ParkedPoliceNorth GotShot 99\n",
                                          {"--scene", "desert", "--frames", "60", "--every", "30", "--print",
                                           "frame,ParkedPoliceNorth:Transform.position,duplikaatti:Transform.position"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 2u) << run.out;
    const auto& car = run.rows[0]["ParkedPoliceNorth:Transform.position"];
    const auto& wreck = run.rows[1]["duplikaatti:Transform.position"];
    ASSERT_TRUE(car.is_array() && wreck.is_array()) << run.out;
    EXPECT_GT(wreck[2].get<float>() - car[2].get<float>(), 0.6f) << "ahead: the car faced north\n" << run.out;
    // The lift acts at a point drawn up to 1 m right of the middle, which rolls the wreck a
    // little aside as it rises.
    EXPECT_NEAR(wreck[0].get<float>(), car[0].get<float>(), 0.5f) << run.out;
}

TEST(PropsSim, OnTheDesertARammedFuelBarrelBlowsItsLidUpAndTheLidCollidesOnlyOnItsWayDown) {
    const test::SimRun run = test::RunSim("30 place tag:Player at Props/Prop 40\n",
                                          {"--scene", "desert", "--frames", "420", "--every", "15", "--print",
                                           "frame,lid:Transform.position,lid:BoxCollider.enabled"});
    ASSERT_EQ(run.code, 0) << run.err;
    float top = 0;
    bool flew = false, landedOn = false;
    for (const auto& row : run.rows) {
        if (!row["lid:Transform.position"].is_array()) continue;
        const float y = row["lid:Transform.position"][1].get<float>();
        const bool on = row["lid:BoxCollider.enabled"].get<bool>();
        // The lid spins about its centre of mass, half a metre below the point printed, so that
        // point may dip a little while the lid still rises.
        if (!on) EXPECT_GE(y, top - 0.6f) << "held back only while it rises\n" << run.out;
        flew = flew || !on;
        landedOn = landedOn || on;
        top = std::max(top, y);
    }
    EXPECT_TRUE(flew) << run.out;
    EXPECT_TRUE(landedOn) << run.out;
    EXPECT_GT(top, 8) << run.out;
}

}  // namespace
