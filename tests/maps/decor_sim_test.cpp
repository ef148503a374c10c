// The desert's dressing through the headless runner: each robbery spot's marquee glows
// exactly while its bag waits, and the robbed spot's goes back to its own look; a cactus
// driven into at speed shakes; the birds on the water tower fly off from a car below. And
// the other maps' own dressing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

const std::vector<std::string> kSpots = {"Gas Station", "Diner", "Bank", "Casino", "Pawn Shop",
                                         "Motel", "Trading Post", "Mine Office", "Rail Depot", "Saloon"};

std::string spotFields() {
    std::string f;
    for (const std::string& s : kSpots)
        f += (f.empty() ? "" : ",") + ("RobberySpots/" + s + ":MoneySpawnpoint.occupied,") + "RobberySpots/" + s +
             "/Marquee:MeshRenderer.materials";
    return f;
}

// The spots whose bag waits; every one of them glows and no other does.
std::vector<std::string> Waiting(const json& row, const std::string& when) {
    std::vector<std::string> out;
    for (const std::string& s : kSpots) {
        const bool occupied = row["RobberySpots/" + s + ":MoneySpawnpoint.occupied"] == true;
        const json& mats = row["RobberySpots/" + s + "/Marquee:MeshRenderer.materials"];
        EXPECT_TRUE(mats.is_array() && !mats.empty()) << s << " " << when;
        const bool glows = mats.is_array() && !mats.empty() && mats[0] == "Glow";
        EXPECT_EQ(glows, occupied) << s << " " << when << ": " << row.dump();
        if (occupied) out.push_back(s);
    }
    return out;
}

TEST(DecorSim, OnTheDesertASpotsMarqueeGlowsWhileItsBagWaitsAndStopsOnceRobbed) {
    const test::SimRun run = test::RunSim("10 key down space\n"
                                          "80 print " + spotFields() + "\n"
                                          "90 place tag:Player at MoneyBag(Clone)\n"
                                          "270 print GameManager.crewOnBoard," + spotFields() + "\n",
                                          {"--scene", "desert", "--frames", "271", "--every", "1000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 3u) << run.out;  // and the end
    const std::vector<std::string> before = Waiting(run.rows[0], "before the robbery");
    ASSERT_FALSE(before.empty()) << "bags wait at the start\n" << run.out;
    ASSERT_GE(run.rows[1]["GameManager.crewOnBoard"].get<int>(), 2) << run.out;
    const std::vector<std::string> after = Waiting(run.rows[1], "after the robbery");
    EXPECT_LT(after.size(), before.size()) << "the robbed spot stops glowing";
}

// A car put at a cactus at 10 m/s, beside its trunk, sets it shaking and tilting.
TEST(DecorSim, OnTheDesertACactusDrivenIntoAtSpeedShakes) {
    const std::string tree = "Trees/cactus 1.1";
    const test::SimRun run = test::RunSim(
        "150 print " + tree + "/Trunk:Heilunta.active\n"
        "150 place tag:Player at " + tree + " moving 10\n"
        "153 print " + tree + ":TreeCollision.nextShake," + tree + "/Trunk:Heilunta.active\n",
        {"--scene", "desert", "--frames", "154", "--every", "100000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 3u) << run.out;  // and the end
    EXPECT_EQ(run.rows[0][tree + "/Trunk:Heilunta.active"], false) << run.out;
    EXPECT_GT(run.rows[1][tree + ":TreeCollision.nextShake"].get<float>(), 0) << "shaken, now resting\n" << run.out;
    EXPECT_EQ(run.rows[1][tree + "/Trunk:Heilunta.active"], true) << "the trunk tilts";
}

TEST(DecorSim, OnTheDesertTheTowerBirdsFlyFromACarBelow) {
    const test::SimRun run = test::RunSim(
        "1 key down space\n"
        "150 print Decor/Tower Birds 1:BirdFlyer.fly\n"
        "160 place tag:Player at Decor/Town Water Tower\n"
        "170 print Decor/Tower Birds 1:BirdFlyer.fly,Decor/Tower Birds 2:BirdFlyer.fly\n",
        {"--scene", "desert", "--frames", "171", "--every", "100000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 3u) << run.out;  // and the end
    EXPECT_EQ(run.rows[0]["Decor/Tower Birds 1:BirdFlyer.fly"], false) << "perched at the start";
    EXPECT_EQ(run.rows[1]["Decor/Tower Birds 1:BirdFlyer.fly"], true) << run.out;
    EXPECT_EQ(run.rows[1]["Decor/Tower Birds 2:BirdFlyer.fly"], true);
}

// The strip's dressing comes alive as the level runs: a sign types out its name, its star
// pulses and its light runs along its foot, two flags side by side flap out of step, the
// fountain's jet rises and falls, the video board's noise jumps about.
TEST(DecorSim, OnVegasTheSignsScreensFlagsAndFountainMove) {
    const std::string sign = "Decor/Lucky Seven", flag1 = "Decor/Chapel Flag 1/Cloth", flag2 = "Decor/Chapel Flag 2/Cloth";
    const std::string fields = sign + "/Letters:TextMesh.text," + sign + "/Star:Transform.localScale," + sign +
                               "/Runner:Transform.localPosition," + flag1 + ":Transform.eulerAngles," + flag2 +
                               ":Transform.eulerAngles,Decor/Rollers Fountain/Jet:Transform.localScale,"
                               "Decor/Strip Screen/Screen:Kohina.x";
    const test::SimRun run = test::RunSim("2 print " + fields + "\n200 print " + fields + "\n",
                                          {"--scene", "vegas", "--frames", "201", "--every", "100000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 3u) << run.out;  // and the end
    const json &start = run.rows[0], &later = run.rows[1];
    EXPECT_LT(start[sign + "/Letters:TextMesh.text"].get<std::string>().size(), 11u) << run.out;
    EXPECT_EQ(later[sign + "/Letters:TextMesh.text"], "LUCKY SEVEN") << run.out;
    for (const char* moving : {"/Star:Transform.localScale", "/Runner:Transform.localPosition"})
        EXPECT_NE(start[sign + moving], later[sign + moving]) << moving << "\n" << run.out;
    EXPECT_NE(start["Decor/Rollers Fountain/Jet:Transform.localScale"], later["Decor/Rollers Fountain/Jet:Transform.localScale"]);
    EXPECT_NE(start["Decor/Strip Screen/Screen:Kohina.x"], later["Decor/Strip Screen/Screen:Kohina.x"]) << "the noise jumps";
    EXPECT_GT(std::abs(later[flag1 + ":Transform.eulerAngles"][1].get<float>() -
                       later[flag2 + ":Transform.eulerAngles"][1].get<float>()),
              0.5f)
        << "out of step\n" << run.out;
}

TEST(DecorSim, OnPeaksTheFerryGlidesAcrossTheLake) {
    const std::string at = "Decor/Valley Lake Ferry:Transform.position";
    const test::SimRun run = test::RunSim("2 print " + at + "\n600 print " + at + "\n",
                                          {"--scene", "peaks", "--frames", "601", "--every", "100000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 3u) << run.out;  // and the end
    EXPECT_GT(test::Distance(run.rows[0][at], run.rows[1][at]), 3) << run.out;
    EXPECT_NEAR(run.rows[0][at][2].get<float>(), run.rows[1][at][2].get<float>(), 0.01f) << "along its heading\n" << run.out;
}

}  // namespace
