// People on foot on the levels through the headless runner: on the desert the pedestrians
// walk their sidewalks, one that the player's car drives into along Canyon Road leaves a
// ragdoll that comes to rest and starts the chase, and the officers at the station, their
// arrest marker gone, go after the car while the camera sees them; on every level with
// people all stand clear of what could kill them at the start.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

const char* const kWalkers[] = {"Market_Pedestrian_2", "OldTown_Pedestrian_1", "NorthSide_Pedestrian_1",
                                "MotelRow_Pedestrian_1"};
const char* const kVictim = "Downtown_Pedestrian_1";
const char* const kRagdoll = "Ragdoll_Pedestrian(Clone)/Torso";

std::string fields() {
    std::string list = "frame,GameManager.cops,GameManager(Clone):GameManager.cops,tag:Player:Transform.position,";
    for (const char* w : kWalkers) list += std::string(w) + ":Transform.position,";
    list += std::string(kVictim) + ":Walker.bump," + kRagdoll + ":Transform.position,Officer 1:Transform.position,"
            "Officer 1:PoliceArrest.radius,Officer 1:WalkerCop.bump";
    return list;
}

TEST(PeopleRound, OnTheDesertPedestriansWalkOneRunOverFallsAsARagdollAndTheOfficersGiveChase) {
    const std::string list = fields();
    // The car starts 15 m behind the pedestrian, both on the sidewalk, and drives at it.
    const std::string script = "30 print " + list + "\n"
                               "120 print " + list + "\n"
                               "121 place tag:Player at Downtown_Waypoint_40\n"
                               "121 place " + kVictim + " at Downtown_Waypoint_41\n"
                               "122 key down w\n"
                               "300 key up w\n"
                               "300 print " + list + "\n"
                               "900 print " + list + "\n"
                               "1200 print " + list + "\n";
    const test::SimRun run = test::RunSim(script, {"--scene", "desert", "--frames", "1201", "--every", "5000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 5u) << run.out;
    const json &start = run.rows[0], &before = run.rows[1], &hit = run.rows[2], &walked = run.rows[3],
               &later = run.rows[4];

    int moved = 0;
    for (const char* w : kWalkers) {
        const float d = test::Distance(start[std::string(w) + ":Transform.position"],
                                       walked[std::string(w) + ":Transform.position"]);
        moved += std::isfinite(d) && d > 3;
    }
    EXPECT_GE(moved, 2) << "pedestrians walk their sidewalks";

    EXPECT_EQ(before[std::string(kVictim) + ":Walker.bump"], false);
    EXPECT_TRUE(hit[std::string(kVictim) + ":Walker.bump"].is_null()) << "the run-over pedestrian is gone";
    ASSERT_TRUE(hit[std::string(kRagdoll) + ":Transform.position"].is_array()) << "and a ragdoll lies in its place";
    EXPECT_TRUE(hit["GameManager(Clone):GameManager.cops"].get<bool>()) << "the police are called";
    const float settled = test::Distance(walked[std::string(kRagdoll) + ":Transform.position"],
                                         later[std::string(kRagdoll) + ":Transform.position"]);
    EXPECT_LT(settled, 0.5f) << "the ragdoll comes to rest";

    // The officers at the station go after the car, which starts 130 m south of them, while
    // the chase camera sees them.
    const char* officer = "Officer 1:Transform.position";
    EXPECT_GT(test::Distance(start[officer], walked[officer]), 10);
    EXPECT_LT(walked[officer][2].get<float>(), start[officer][2].get<float>() - 10) << "southward, toward the car";
    EXPECT_EQ(walked["Officer 1:WalkerCop.bump"], false);
    EXPECT_TRUE(start["Officer 1:PoliceArrest.radius"].is_null()) << "the arrest marker took itself away";
}

// Every person of a built level, by name, with the component that tells whether it died,
// and how many of its posing figures stand on a building's porch.
struct LevelPeople {
    std::vector<std::string> deathFields;
    int posers = 0, onPorches = 0;
};

LevelPeople levelPeople(const std::string& level) {
    std::ifstream in(std::string(GETAWAY_GENERATED_DIR) + "/scenes/" + level + ".json");
    const json scene = json::parse(in);
    LevelPeople out;
    auto walk = [&](auto&& self, const json& o, bool porch) -> void {
        if (o.is_array()) {
            for (const json& c : o) self(self, c, porch);
            return;
        }
        if (!o.is_object()) return;
        const std::string kind = o.value("template", ""), name = o.value("name", "");
        const char* part = kind.rfind("Pedestrian_", 0) == 0 ? "Walker"
                           : kind.rfind("Poser_", 0) == 0     ? "Poser"
                           : kind.rfind("OnFoot") != std::string::npos ? "WalkerCop"
                                                                        : nullptr;
        if (part) out.deathFields.push_back(name + ":" + part + ".bump");
        if (kind.rfind("Poser_", 0) == 0) {
            ++out.posers;
            out.onPorches += porch;
        }
        const bool isPorch = name.size() > 6 && name.compare(name.size() - 6, 6, "_Porch") == 0;
        for (const auto& [key, value] : o.items())
            if (key == "children" || key == "objects") self(self, value, isPorch);
    };
    walk(walk, scene, false);
    return out;
}

// People made where a parked car, a lamp post or a hydrant stands were killed by it in the
// first frame. With the traffic running, everyone is still standing a second in; the posing
// figures stand on the porches of the buildings along the sidewalks.
TEST(PeopleRound, OnEveryLevelWithPeopleAllAreStandingASecondIn) {
    for (const char* level : {"desert", "winter", "peaks", "dtroit", "vegas"}) {
        const LevelPeople people = levelPeople(level);
        ASSERT_GE(people.deathFields.size(), 10u) << level;
        EXPECT_GE(people.onPorches * 2, people.posers) << level << ": most posing figures stand on porches";
        std::string list = "frame";
        for (const std::string& f : people.deathFields) list += "," + f;
        const test::SimRun run =
            test::RunSim("60 print " + list + "\n", {"--scene", level, "--frames", "61", "--every", "5000"});
        ASSERT_EQ(run.code, 0) << run.err;
        ASSERT_FALSE(run.rows.empty()) << level;
        for (const std::string& f : people.deathFields) EXPECT_EQ(run.rows[0][f], false) << level << ": " << f;
    }
}

}  // namespace
