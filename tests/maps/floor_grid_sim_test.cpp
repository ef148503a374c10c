// The floor grid on "testdrive" in a real round through the headless runner: the car set down
// on the field's first tile, up its ramp, drives on over tiles that are laid ahead of it and
// taken up behind it, high over the ground, the pool growing as it goes.
#include <gtest/gtest.h>

#include "tests/support/sim_run.h"

namespace {

TEST(FloorGridSim, OnTheTestDriveTheFloorIsLaidAheadOfTheCarAndTakenUpBehindIt) {
    const test::SimRun run = test::RunSim("30 place tag:Player at FloorSeed\n60 key down w\n",
                                          {"--scene", "testdrive", "--frames", "280", "--every", "40", "--print",
                                           "frame,tag:Player:Transform.position,stage_0_1:GameObject.active,"
                                           "FloorSeed:GameObject.active,StagePool:StagePooler.pooledObjects"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 7u) << run.out;
    const nlohmann::json& start = run.rows[0];
    const nlohmann::json& end = run.rows.back();
    EXPECT_EQ(start["StagePool:StagePooler.pooledObjects"].size(), 48u) << run.out;
    EXPECT_EQ(start["stage_0_1:GameObject.active"], true) << "laid round the first tile\n" << run.out;
    EXPECT_GT(test::Distance(start["tag:Player:Transform.position"], end["tag:Player:Transform.position"]), 60)
        << run.out;
    EXPECT_GT(end["tag:Player:Transform.position"][1].get<float>(), 5) << "still on the floor\n" << run.out;
    EXPECT_TRUE(end["stage_0_1:GameObject.active"].is_null()) << "taken up behind the car\n" << run.out;
    EXPECT_EQ(end["FloorSeed:GameObject.active"], true) << "the field's way in stays\n" << run.out;
    EXPECT_GT(end["StagePool:StagePooler.pooledObjects"].size(), 48u) << "the pool grew\n" << run.out;
}

}  // namespace
