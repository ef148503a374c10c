// Trains on the railways through the headless runner: on winter the path train made on the
// Misty Line runs along its track and rings the bells of the crossings it passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

constexpr int kCrossings = 4;

TEST(TrainsRound, OnWinterThePathTrainRunsItsTrackAndRingsTheCrossingBells) {
    std::string list = "frame,veturi_0:Transform.position,vaunu_4:Transform.position,veturi_0:TrainPathAgent.pathPercent";
    for (int i = 0; i < kCrossings; ++i) list += ",tag:LevelCrossing#" + std::to_string(i) + ":TrainWarningAudio.warningTime";
    const test::SimRun run = test::RunSim("60 print " + list + "\n3000 print " + list + "\n",
                                          {"--scene", "winter", "--frames", "3001", "--every", "10000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 2u) << run.out;
    const json &start = run.rows[0], &end = run.rows[1];
    EXPECT_GT(test::Distance(start["veturi_0:Transform.position"], end["veturi_0:Transform.position"]), 300)
        << "the locomotive runs at 15 m/s";
    EXPECT_LT(test::Distance(end["veturi_0:Transform.position"], end["vaunu_4:Transform.position"]), 130)
        << "its wagons keep behind it";
    float rang = 0;
    for (int i = 0; i < kCrossings; ++i) {
        const json& t = end["tag:LevelCrossing#" + std::to_string(i) + ":TrainWarningAudio.warningTime"];
        if (t.is_number()) rang = std::max(rang, t.get<float>());
    }
    EXPECT_GT(rang, 0) << "a crossing's bell rang for the train\n" << run.out;
}

}  // namespace
