// The other maps' life through the headless runner: traffic comes round the player waiting
// in town, the parking spots have turned into cars, the raiders sleep in their camp where the
// map has one, and the map's railway, yard, bridge, lake, wall or tutorial zones stand in the
// running level.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

// The people on foot carry the tag too: enough for the cars among them.
constexpr int kCivilians = 120;

struct LifeCase {
    const char* scene;
    const char* camp;       // the raider camp's name, or none
    const char* structure;  // a railway, yard siding, bridge deck, lake, wall or zones of the map
};

class OtherMap : public ::testing::TestWithParam<LifeCase> {};

TEST_P(OtherMap, HasTrafficRoundThePlayerParkedCarsAndSleepingRaiders) {
    const LifeCase& k = GetParam();
    std::string list = "tag:Player:Transform.position,Parked 1:GameObject.name";
    if (k.camp)
        list += std::string(",") + k.camp + "Car1:NPC.sleeping," + k.camp + "Car2:NPC.sleeping," + k.camp + ":RaiderNest.alerted";
    list += std::string(",") + k.structure + ":GameObject.name";
    for (int i = 0; i < kCivilians; ++i) {
        const std::string civilian = ",tag:Civilian#" + std::to_string(i);
        list += civilian + ":Transform.position" + civilian + ":Walker.bump";
    }
    const test::SimRun run = test::RunSim("1 key down space\n900 print " + list + "\n",
                                          {"--scene", k.scene, "--frames", "901", "--every", "5000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 1u) << run.out;
    const json& row = run.rows[0];
    const json spot =
        json::parse(std::ifstream(std::string(GETAWAY_DATA_DIR) + "/maps/" + k.scene + ".json"))["parked"][0]["at"];
    int near = 0;
    float parked = INFINITY;
    for (int i = 0; i < kCivilians; ++i) {
        const std::string civilian = "tag:Civilian#" + std::to_string(i);
        const json& at = row[civilian + ":Transform.position"];
        if (!row[civilian + ":Walker.bump"].is_null() || !at.is_array()) continue;  // a person, or none
        near += test::Distance(at, row["tag:Player:Transform.position"]) < 250;
        parked = std::min(parked, std::hypot(at[0].get<float>() - spot[0].get<float>(), at[2].get<float>() - spot[1].get<float>()));
    }
    EXPECT_GE(near, 2) << "traffic round the player\n" << run.out;
    EXPECT_TRUE(row["Parked 1:GameObject.name"].is_null()) << "the spot became a car";
    EXPECT_LT(parked, 3) << "a car stands at the first parking spot\n" << run.out;
    if (k.camp) {
        EXPECT_EQ(row[std::string(k.camp) + "Car1:NPC.sleeping"], true) << run.out;
        EXPECT_EQ(row[std::string(k.camp) + "Car2:NPC.sleeping"], true) << run.out;
        EXPECT_EQ(row[std::string(k.camp) + ":RaiderNest.alerted"], false) << run.out;
    }
    EXPECT_EQ(row[std::string(k.structure) + ":GameObject.name"], k.structure) << run.out;
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
}

const LifeCase kMaps[] = {{"winter", "Woodcutters' Camp", "Misty Line"},
                          {"peaks", "Ridge Camp", "Bridge Road deck"},
                          {"dtroit", "Dockside Gang", "Gratiot Yard siding 1"},
                          {"vegas", "Dry Lake Camp", "Fountain Lake 1"},
                          {"arena", nullptr, "Arena Wall"},
                          {"tutorial", nullptr, "TutorialZones"}};

INSTANTIATE_TEST_SUITE_P(Maps, OtherMap, ::testing::ValuesIn(kMaps),
                         [](const ::testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.scene); });

}  // namespace
