// People on foot on the desert through the headless runner: the pedestrians walk their
// sidewalks, one run over by the player's car leaves a ragdoll that comes to rest and
// starts the chase, and the officers at the station keep their arrest symbol and go after
// the car once it is near them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

float distance(const json& a, const json& b) {
    if (!a.is_array() || !b.is_array()) return INFINITY;
    float s = 0;
    for (int i = 0; i < 3; ++i) s += (a[i].get<float>() - b[i].get<float>()) * (a[i].get<float>() - b[i].get<float>());
    return std::sqrt(s);
}

const char* const kWalkers[] = {"Downtown_Pedestrian_1", "Downtown_Pedestrian_3", "OldTown_Pedestrian_1",
                                "Market_Pedestrian_2"};
const char* const kVictim = "Downtown_Pedestrian_2";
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
    const std::string script = "30 print " + list + "\n"
                               "420 print " + list + "\n"
                               "421 place tag:Player at " + kVictim + "\n"
                               "430 print " + list + "\n"
                               "900 print " + list + "\n"
                               "1200 print " + list + "\n";
    const test::SimRun run = test::RunSim(script, {"--scene", "desert", "--frames", "1201", "--every", "5000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 5u) << run.out;
    const json &start = run.rows[0], &walked = run.rows[1], &hit = run.rows[2], &fallen = run.rows[3],
               &later = run.rows[4];

    int moved = 0;
    for (const char* w : kWalkers) moved += distance(start[std::string(w) + ":Transform.position"],
                                                     walked[std::string(w) + ":Transform.position"]) > 3;
    EXPECT_GE(moved, 3) << "pedestrians walk their sidewalks";

    EXPECT_EQ(walked[std::string(kVictim) + ":Walker.bump"], false);
    EXPECT_TRUE(hit[std::string(kVictim) + ":Walker.bump"].is_null()) << "the run-over pedestrian is gone";
    ASSERT_TRUE(hit[std::string(kRagdoll) + ":Transform.position"].is_array()) << "and a ragdoll lies in its place";
    EXPECT_TRUE(hit["GameManager(Clone):GameManager.cops"].get<bool>()) << "the police are called";
    const float settled = distance(fallen[std::string(kRagdoll) + ":Transform.position"],
                                   later[std::string(kRagdoll) + ":Transform.position"]);
    EXPECT_LT(settled, 0.1f) << "the ragdoll comes to rest";

    // The officers at the station go after the car, which starts 130 m south of them, while
    // the chase camera sees them.
    const char* officer = "Officer 1:Transform.position";
    EXPECT_GT(distance(start[officer], walked[officer]), 20);
    EXPECT_LT(walked[officer][2].get<float>(), start[officer][2].get<float>() - 20) << "southward, toward the car";
    EXPECT_EQ(walked["Officer 1:WalkerCop.bump"], false);
    EXPECT_TRUE(start["Officer 1:PoliceArrest.radius"].is_null()) << "the arrest marker took itself away";
}

}  // namespace
