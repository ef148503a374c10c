// Road traffic on the desert through the headless runner: path cars drive Main Street and
// are put back round the player as the player moves along it, the marker chain's cars
// drive Canyon Road, the ring's pool turns up near the player and follows the player round
// the ring, and parked cars stand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

constexpr int kCivilians = 60;
const char* const kEast = "Traffic/Main Street East:PathController1.";
const char* const kRing = "Traffic/Ring Loop:PathController2.";

std::string fields() {
    std::string list = "frame,GameManager.gameOver,tag:Player:Transform.position,civilian_ID103_1:Transform.position,"
                       "Parked 1:GameObject.name";
    for (const char* f : {"lahinIndex", "tempPercent", "floorPosition"}) list += std::string(",") + kEast + f;
    for (const char* f : {"lahinIndex", "floorPosition"}) list += std::string(",") + kRing + f;
    for (int i = 0; i < kCivilians; ++i) list += ",tag:Civilian#" + std::to_string(i) + ":Transform.position";
    return list;
}

// Civilian cars within `range` of the player.
int near(const json& row, float range) {
    int n = 0;
    for (int i = 0; i < kCivilians; ++i)
        n += test::Distance(row["tag:Civilian#" + std::to_string(i) + ":Transform.position"],
                            row["tag:Player:Transform.position"]) < range;
    return n;
}

TEST(TrafficRound, OnTheDesertTrafficDrivesAndTurnsUpRoundThePlayerAsThePlayerMoves) {
    // The player holds the brake by the Chapel on Main Street, then by the Water Tower
    // further east, put back every 2 s and kept whole, so that passing traffic neither moves
    // nor wrecks it. The path controller's attempts come every 13.6 s (1800 m / 12 slots /
    // 11 m/s); Main Street East's samples lie every 180 m from x 100.
    const std::string list = fields();
    std::string script = "1 key down s\n";
    for (int frame = 1; frame < 1900; frame += 120) {
        const char* at = frame < 1000 ? "Destinations/Chapel" : "tag:Finish#0";  // the Water Tower
        script += std::to_string(frame) + " place tag:Player at " + at + "\n";
        script += std::to_string(frame) + " send tag:Player GainHP 3\n";
        if (frame + 120 > 990 && frame < 990) script += "990 print " + list + "\n";
    }
    script += "1900 print " + list + "\n";
    const test::SimRun run = test::RunSim(script, {"--scene", "desert", "--frames", "1901", "--every", "5000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 2u) << run.out;
    const json& west = run.rows[0];
    const json& east = run.rows[1];

    // Main Street: the player's nearest sample, and the placement a tenth of the path off it.
    EXPECT_EQ(west[std::string(kEast) + "lahinIndex"], 3) << "x 690 is nearest the sample at 0.3";
    const float w = west[std::string(kEast) + "tempPercent"].get<float>();
    EXPECT_TRUE(std::fabs(w - 0.2f) < 1e-4f || std::fabs(w - 0.4f) < 1e-4f) << w;
    EXPECT_EQ(east[std::string(kEast) + "lahinIndex"], 6) << "x 1210 is nearest the sample at 0.6";
    const float e = east[std::string(kEast) + "tempPercent"].get<float>();
    EXPECT_TRUE(std::fabs(e - 0.5f) < 1e-4f || std::fabs(e - 0.7f) < 1e-4f) << e;
    EXPECT_FALSE(east["GameManager.gameOver"].get<bool>());
    EXPECT_LT(test::Distance(east[std::string(kEast) + "floorPosition"], east["tag:Player:Transform.position"]), 250)
        << "the spot tried is near the player";

    // The ring's pool tries a marker near the player (its west side runs 84 m from the Chapel).
    EXPECT_LT(test::Distance(west[std::string(kRing) + "floorPosition"], west["tag:Player:Transform.position"]), 120);

    // Traffic round the player at both ends of the street.
    EXPECT_GE(near(west, 250), 2) << "traffic near the west end";
    EXPECT_GE(near(east, 250), 2) << "traffic near the east end";

    // The chain's first car drives along Canyon Road.
    EXPECT_GT(test::Distance(west["civilian_ID103_1:Transform.position"], east["civilian_ID103_1:Transform.position"]), 50);
    // The parking spots turned into cars and took themselves away.
    EXPECT_TRUE(west["Parked 1:GameObject.name"].is_null());
}

TEST(TrafficRound, OnTheDesertTheRingsPooledCarsLeftFarBehindComeBackWhereThePlayerIs) {
    // 15 s by the Chapel, 84 m from the ring's west side, uses the whole pool of ten there;
    // then 15 s at the Junkyard on its east side, 700 m off.
    std::string script = "1 key down s\n", list = "frame,tag:Player:Transform.position";
    auto car = [](int i) { return "civiili_" + std::to_string(i); };
    for (int i = 0; i < 10; ++i) list += "," + car(i) + ":Transform.position";
    for (int frame = 1; frame < 1800; frame += 120) {
        script += std::to_string(frame) + " place tag:Player at Destinations/" + (frame < 900 ? "Chapel" : "Junkyard") + "\n";
        script += std::to_string(frame) + " send tag:Player GainHP 3\n";
    }
    script += "1800 print " + list + "\n";
    const test::SimRun run = test::RunSim(script, {"--scene", "desert", "--frames", "1801", "--every", "5000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 1u) << run.out;
    const json& row = run.rows[0];
    // Without cars coming free, all ten would still be driving the west side.
    int near = 0;
    for (int i = 0; i < 10; ++i)
        near += test::Distance(row[car(i) + ":Transform.position"], row["tag:Player:Transform.position"]) < 135;
    EXPECT_GE(near, 3) << "the pool's cars turn up round the player on the ring's far side: " << row.dump();
}

}  // namespace
