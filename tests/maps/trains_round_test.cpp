// Trains on the railways through the headless runner: on winter and the desert the path
// train runs along its line, rings the bells of the crossings it passes, and their barriers
// come down for it and go up again; in the dtroit yard the shuttle runs its siding and is
// sent back from the end of the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

constexpr int kCrossings = 3;

// A row's field, or null where the row does not hold it (the runner's closing line): a const
// json's operator[] on a missing key reads past the object.
const json& field(const json& row, const std::string& key) {
    static const json none;
    const auto it = row.find(key);
    return it == row.end() ? none : *it;
}

std::string every(int step, int last, const std::string& list) {
    std::string script;
    for (int f = step; f <= last; f += step) script += std::to_string(f) + " print " + list + "\n";
    return script;
}

TEST(TrainsRound, ThePathTrainRunsItsLineRingsTheBellsAndTheBarriersComeDownForIt) {
    for (const char* level : {"winter", "desert"}) {
        std::string list = "frame,veturi_0:Transform.position,vaunu_4:Transform.position";
        for (int i = 0; i < kCrossings; ++i) {
            const std::string x = "tag:LevelCrossing#" + std::to_string(i);
            list += "," + x + ":TrainWarningAudio.warningTime," + x + ":CrossingGate.angle";
        }
        const test::SimRun run =
            test::RunSim(every(30, 3000, list), {"--scene", level, "--frames", "3001", "--every", "10000"});
        ASSERT_EQ(run.code, 0) << run.err;
        ASSERT_GE(run.rows.size(), 100u) << level;
        const json &start = run.rows.front(), &end = run.rows[99];
        EXPECT_GT(test::Distance(field(start, "veturi_0:Transform.position"), field(end, "veturi_0:Transform.position")), 300)
            << level << ": the locomotive runs at 15 m/s";
        EXPECT_LT(test::Distance(field(end, "veturi_0:Transform.position"), field(end, "vaunu_4:Transform.position")), 130)
            << level << ": its wagons keep behind it";
        bool rang = false, down = false, upAgain = false;
        for (int i = 0; i < kCrossings; ++i) {
            const std::string x = "tag:LevelCrossing#" + std::to_string(i);
            bool wasDown = false;
            for (const json& row : run.rows) {
                const json &bell = field(row, x + ":TrainWarningAudio.warningTime"), &gate = field(row, x + ":CrossingGate.angle");
                if (bell.is_number() && bell.get<float>() > 0) rang = true;
                if (!gate.is_number()) continue;
                EXPECT_EQ(field(start, x + ":CrossingGate.angle"), 80) << level << ": the barriers stand open at the start";
                if (gate.get<float>() == 0) wasDown = down = true;
                if (wasDown && gate.get<float>() == 80) upAgain = true;
            }
        }
        EXPECT_TRUE(rang) << level << ": a crossing's bell rang for the train";
        EXPECT_TRUE(down) << level << ": its barriers came down";
        EXPECT_TRUE(upAgain) << level << ": and went up once the train was past";
    }
}

TEST(TrainsRound, InTheDtroitYardTheShuttleRunsItsSidingAndIsSentBackFromTheEnd) {
    const test::SimRun run = test::RunSim(every(60, 2400, "frame,Shuttle:Transform.position,Shuttle:TrainControl.speed"),
                                          {"--scene", "dtroit", "--frames", "2401", "--every", "10000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 40u) << run.out;
    const json& start = field(run.rows.front(), "Shuttle:Transform.position");
    ASSERT_TRUE(start.is_array()) << run.out;
    float furthest = 0;
    bool back = false;
    for (const json& row : run.rows) {
        const json& at = field(row, "Shuttle:Transform.position");
        if (!at.is_array()) continue;  // the runner's closing line
        EXPECT_NEAR(at[2].get<float>(), start[2].get<float>(), 0.5f) << "along its siding";
        const float ran = at[0].get<float>() - start[0].get<float>();
        furthest = std::max(furthest, ran);
        if (furthest > 150 && ran < 30) back = true;
    }
    EXPECT_GT(furthest, 150) << "the shuttle runs east along the siding";
    EXPECT_TRUE(back) << "and the end of the line sends it back to its start\n" << run.out;
}

}  // namespace
