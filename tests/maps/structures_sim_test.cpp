// The desert's wooden bridge over the Dry Wash and the shack beyond it, and its money props,
// in real rounds through the headless runner: a car crossing at speed leaves the bridge
// standing and brings the shack down; a car that backs up and lingers on the bridge brings
// the bridge down, both spans falling into the wash; a market stall driven into bursts into
// coins that the car takes, and a cash machine blown open brings the police; a car taking the
// ramp on the Ring Road flies over the wash through the river jump and the task counts; money
// handed straight to the player's car is paid into the round.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sim_run.h"

namespace {

const std::string kSpan1 = "WoodenBridges/WashCrossing/Span1", kSpan2 = "WoodenBridges/WashCrossing/Span2";

TEST(StructuresSim, OnTheDesertACarCrossingTheWashAtSpeedLeavesTheBridgeAndBringsTheShackDown) {
    const test::SimRun run = test::RunSim(
        "3 place tag:Player at " + kSpan1 + "/Load\n",
        {"--scene", "desert", "--frames", "300", "--every", "30", "--print",
         "frame," + kSpan1 + ":BreakableBridge.broken,Wash Shack:BreakableBuilding.broken,tag:Player:Transform.position"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 10u) << run.out;
    EXPECT_EQ(run.rows.front()["Wash Shack:BreakableBuilding.broken"], false) << run.out;
    EXPECT_EQ(run.rows.back()[kSpan1 + ":BreakableBridge.broken"], false) << "crossed in under 2 s\n" << run.out;
    EXPECT_EQ(run.rows.back()["Wash Shack:BreakableBuilding.broken"], true) << run.out;
    EXPECT_GT(run.rows.back()["tag:Player:Transform.position"][2].get<float>(), 1325) << "drove on through it\n" << run.out;
}

TEST(StructuresSim, OnTheDesertACarLingeringOnTheBridgeBringsItDownIntoTheWash) {
    const std::string fields = "frame," + kSpan1 + ":BreakableBridge.broken," + kSpan1 + ":Transform.position," + kSpan2 +
                               ":Transform.position";
    const test::SimRun run = test::RunSim("3 place tag:Player at " + kSpan1 + "/Load\n3 key down s\n45 key up s\n",
                                          {"--scene", "desert", "--frames", "300", "--every", "30", "--print", fields});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 10u) << run.out;
    const auto& start = run.rows.front();
    const auto& end = run.rows.back();
    EXPECT_EQ(start[kSpan1 + ":BreakableBridge.broken"], false) << run.out;
    EXPECT_EQ(end[kSpan1 + ":BreakableBridge.broken"], true) << run.out;
    for (const std::string& span : {kSpan1, kSpan2}) {
        const std::string f = span + ":Transform.position";
        EXPECT_LT(end[f][1].get<float>(), start[f][1].get<float>() - 0.7f) << span << " fell into the wash\n" << run.out;
    }
}

TEST(StructuresSim, OnTheDesertAMarketStallBurstsIntoCoinsAndABlownCashMachineBringsThePolice) {
    const std::string fields = "frame,MarketStall:GameObject.active,BankCashMachine:GameObject.active,GameManager.currentMoney,"
                               "GameManager.cops";
    const test::SimRun run = test::RunSim("3 place tag:Player at MarketStall\n100 send BankCashMachine GotHit 5\n",
                                          {"--scene", "desert", "--frames", "300", "--every", "30", "--print", fields});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 10u) << run.out;
    const auto& before = run.rows[2];  // frame 90
    EXPECT_TRUE(before["MarketStall:GameObject.active"].is_null()) << "the stall burst\n" << run.out;
    EXPECT_GT(before["GameManager.currentMoney"].get<int>(), 0) << "its coins were taken\n" << run.out;
    EXPECT_EQ(before["GameManager.cops"], false) << run.out;
    const auto& end = run.rows.back();
    EXPECT_TRUE(end["BankCashMachine:GameObject.active"].is_null()) << "blown open\n" << run.out;
    EXPECT_EQ(end["GameManager.cops"], true) << run.out;
}

TEST(StructuresSim, OnTheDesertACarJumpingTheWashOffTheRingRoadRampDoesTheRiverTask) {
    const std::string jump = "RiverJumps/WashJump:JumpOverRiver.";
    const test::SimRun run = test::RunSim("3 place tag:Player at WashJumpRunUp\n",
                                          {"--scene", "desert", "--frames", "500", "--every", "20", "--print",
                                           "frame," + jump + "triggered," + jump + "done,tag:Player:Transform.position"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 20u) << run.out;
    EXPECT_EQ(run.rows.front()[jump + "done"], false) << run.out;
    bool flew = false;
    for (const auto& row : run.rows) flew = flew || row[jump + "triggered"] == true;
    EXPECT_TRUE(flew) << "passed the trigger over the water\n" << run.out;
    EXPECT_EQ(run.rows.back()[jump + "done"], true) << run.out;
    EXPECT_GT(run.rows.back()["tag:Player:Transform.position"][2].get<float>(), 1280) << "landed across the wash\n" << run.out;
}

TEST(StructuresSim, OnTheDesertMoneyHandedToThePlayersCarIsPaidIntoTheRound) {
    const test::SimRun run = test::RunSim("30 send tag:Player PickedMoney 25\n",
                                          {"--scene", "desert", "--frames", "60", "--every", "29", "--print",
                                           "frame,GameManager.currentMoney"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 2u) << run.out;
    EXPECT_EQ(run.rows[0]["GameManager.currentMoney"], 0) << run.out;
    EXPECT_EQ(run.rows[1]["GameManager.currentMoney"], 25) << run.out;
}

}  // namespace
