// A whole robbery on the test level through the headless runner, reached as the game reaches
// a level: the car is put on a waiting bag, the crew boards, the car is put on the goal, the
// crew is paid and the item box drops over the car.
#include <gtest/gtest.h>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

TEST(HeistSim, RobberyOnTheTestLevelPaysAndDropsTheItemBox) {
    const test::SimRun run = test::RunSim(
        "120 place tag:Player at tag:ScoreSpawnpoint#0\n"
        "300 print GameManager.playerCarPopulated,GameManager.crewOnBoard,GameManager.moneyOnBoard\n"
        "301 place tag:Player at HeistGoal\n"
        // Two frames later, so that a physics step has met the car with the goal's trigger.
        "304 print GameManager.playerCarPopulated,GameManager.currentMoney,"
        "GameManager.moneyBagsCollected,HeistGoal:Transform.position\n",
        {"--scene", "heisttest", "--frames", "380", "--every", "1000", "--print",
         "scene,tag:Player:Transform.position,ItemBox(Clone):Transform.position"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<json>& rows = run.rows;
    ASSERT_EQ(rows.size(), 3u) << run.out;

    const json& boarded = rows[0];
    EXPECT_EQ(boarded["GameManager.playerCarPopulated"], true);
    const int crew = boarded["GameManager.crewOnBoard"];
    EXPECT_TRUE(crew == 2 || crew == 3) << crew;
    EXPECT_EQ(boarded["GameManager.moneyOnBoard"], 2000);

    const json& delivered = rows[1];
    EXPECT_EQ(delivered["GameManager.playerCarPopulated"], false);
    EXPECT_EQ(delivered["GameManager.currentMoney"], 2000);
    EXPECT_EQ(delivered["GameManager.moneyBagsCollected"], 1);
    EXPECT_GT(delivered["HeistGoal:Transform.position"][1].get<float>(), 900) << "the goal lifts itself";

    const json& end = rows[2];
    EXPECT_EQ(end["scene"], "heisttest");
    ASSERT_FALSE(end["ItemBox(Clone):Transform.position"].is_null()) << "the item box is out 0.9 s later";
    const float boxX = end["ItemBox(Clone):Transform.position"][0], carX = end["tag:Player:Transform.position"][0];
    EXPECT_NEAR(boxX, carX, 3);
}

}  // namespace
