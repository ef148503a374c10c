// The desert's lights through the headless runner: a parked police car keeps its light bar
// dark while it sleeps, chase or not, and flashes it once woken in the chase; most street
// lights stand dark, the rest keep their lamps.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sim_run.h"

namespace {

// Three prints give three rows in order: frame 30 before the chase, frame 62 in the chase with the
// car still asleep, frame 200 after the player was put at PoliceStation.
TEST(LightsSim, OnTheDesertAParkedPoliceCarLightsItsBarOnceWokenInTheChase) {
    const std::string bar = "ParkedPoliceNorth/lightBar/";
    const std::string fields = "frame,ParkedPoliceNorth:NPC.sleeping," + bar + "blue:MeshRenderer.enabled," + bar +
                               "red:MeshRenderer.enabled," + bar + "blue:Light.enabled";
    // The alert goes out at 60 and is read at 62, before the player moves at 63, so the middle row
    // shows the chase alone, without the waking. The run lasts 201 frames to take in the print at
    // 200.
    const test::SimRun run = test::RunSim("1 key down s\n"
                                          "30 print " + fields + "\n"
                                          "60 send GameManager(Clone) AlertCops\n"
                                          "62 print " + fields + "\n"
                                          "63 place tag:Player at PoliceStation\n"
                                          "200 print " + fields + "\n",
                                          {"--scene", "desert", "--frames", "201", "--every", "1000"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The rows are indexed below, so too few of them must end the test here.
    ASSERT_GE(run.rows.size(), 3u) << run.out;
    const auto& calm = run.rows[0];
    const auto& alerted = run.rows[1];
    const auto& woken = run.rows[2];
    EXPECT_FALSE(calm[bar + "blue:MeshRenderer.enabled"].get<bool>()) << "dark before the chase\n" << run.out;
    // Without this, a dark bar in the next check would say nothing about sleep.
    EXPECT_TRUE(alerted["ParkedPoliceNorth:NPC.sleeping"].get<bool>());
    EXPECT_FALSE(alerted[bar + "blue:MeshRenderer.enabled"].get<bool>()) << "dark while asleep in the chase";
    // Ends the test if the car still sleeps, since the lit checks below only mean something once
    // it is awake.
    ASSERT_FALSE(woken["ParkedPoliceNorth:NPC.sleeping"].get<bool>()) << run.out;
    EXPECT_TRUE(woken[bar + "blue:MeshRenderer.enabled"].get<bool>()) << "lit once awake in the chase\n" << run.out;
    EXPECT_TRUE(woken[bar + "red:MeshRenderer.enabled"].get<bool>());
    EXPECT_TRUE(woken[bar + "blue:Light.enabled"].get<bool>()) << "its glow goes on with it";
}

TEST(LightsSim, OnTheDesertSomeStreetLightsKeepTheirLampsAndMostStandDark) {
    constexpr int kPoles = 40;
    std::string fields;
    // Poles count from 1, with two fields each: the pole's own state and its lamp's, as in "Street
    // light 1:GameObject.active,Street light 1/Lamp:GameObject.activeInHierarchy".
    for (int i = 1; i <= kPoles; ++i)
        fields += (i > 1 ? "," : "") + std::string("Street light ") + std::to_string(i) + ":GameObject.active," +
                  "Street light " + std::to_string(i) + "/Lamp:GameObject.activeInHierarchy";
    const test::SimRun run = test::RunSim("10 print " + fields + "\n", {"--scene", "desert", "--frames", "11", "--every", "1000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 1u) << run.out;
    int lit = 0;
    for (int i = 1; i <= kPoles; ++i) {
        const std::string pole = "Street light " + std::to_string(i);
        EXPECT_EQ(run.rows[0][pole + ":GameObject.active"], true) << pole << " stands\n" << run.out;
        // Adds 1 only for a true value; a null counts as dark.
        lit += run.rows[0][pole + "/Lamp:GameObject.activeInHierarchy"] == true;
    }
    EXPECT_GT(lit, 0) << "some lamps stay\n" << run.out;
    // With 40 poles this allows at most 19 lit, and the check above needs at least 1.
    EXPECT_LT(lit, kPoles / 2) << "most stand dark\n" << run.out;
}

}  // namespace
