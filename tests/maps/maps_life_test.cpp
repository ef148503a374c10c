// The other maps' life through the headless runner: traffic comes round the player waiting
// in town, the parking spots have turned into cars, the raiders sleep in their camp, and the
// map's railway, yard or bridge stands in the running level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

// The people on foot carry the tag too: enough for the cars among them.
constexpr int kCivilians = 120;

struct LifeCase {
    const char* scene;
    const char* camp;       // the raider camp's name
    const char* structure;  // a railway, yard siding or bridge deck of the map, or none
};

class OtherMap : public ::testing::TestWithParam<LifeCase> {};

TEST_P(OtherMap, HasTrafficRoundThePlayerParkedCarsAndSleepingRaiders) {
    const LifeCase& k = GetParam();
    std::string list = "tag:Player:Transform.position,Parked 1:GameObject.name,";
    list += std::string(k.camp) + "Car1:NPC.sleeping," + k.camp + "Car2:NPC.sleeping," + k.camp + ":RaiderNest.alerted";
    if (k.structure) list += std::string(",") + k.structure + ":GameObject.name";
    for (int i = 0; i < kCivilians; ++i) {
        const std::string civilian = ",tag:Civilian#" + std::to_string(i);
        list += civilian + ":Transform.position" + civilian + ":Walker.bump";
    }
    const test::SimRun run = test::RunSim("1 key down space\n900 print " + list + "\n",
                                          {"--scene", k.scene, "--frames", "901", "--every", "5000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 1u) << run.out;
    const json& row = run.rows[0];
    int near = 0;
    for (int i = 0; i < kCivilians; ++i) {
        const std::string civilian = "tag:Civilian#" + std::to_string(i);
        const bool car = row[civilian + ":Walker.bump"].is_null();
        near += car && test::Distance(row[civilian + ":Transform.position"], row["tag:Player:Transform.position"]) < 250;
    }
    EXPECT_GE(near, 2) << "traffic round the player\n" << run.out;
    EXPECT_TRUE(row["Parked 1:GameObject.name"].is_null()) << "the spot became a car";
    EXPECT_EQ(row[std::string(k.camp) + "Car1:NPC.sleeping"], true) << run.out;
    EXPECT_EQ(row[std::string(k.camp) + "Car2:NPC.sleeping"], true) << run.out;
    EXPECT_EQ(row[std::string(k.camp) + ":RaiderNest.alerted"], false) << run.out;
    if (k.structure) EXPECT_EQ(row[std::string(k.structure) + ":GameObject.name"], k.structure) << run.out;
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
}

const LifeCase kMaps[] = {{"winter", "Woodcutters' Camp", "Misty Line"},
                          {"peaks", "Ridge Camp", "Bridge Road deck"},
                          {"dtroit", "Dockside Gang", "Gratiot Yard siding 1"},
                          {"vegas", "Dry Lake Camp", nullptr}};

INSTANTIATE_TEST_SUITE_P(Maps, OtherMap, ::testing::ValuesIn(kMaps),
                         [](const ::testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.scene); });

}  // namespace
