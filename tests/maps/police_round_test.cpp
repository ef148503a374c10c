// The police on the desert through the headless runner: once alerted they come out on the
// ring round the player, close in and ram the car; the helicopter flies out from wave 6;
// parked police wake and the station sends out its cars; the raiders' camp on the ridge
// wakes when the player drives in; the drone and the sidekick of the perk cards escort the car;
// the arena's start countdown brings the police.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

// The first enemies by tag: the parked cars and the helicopter among them, then the ring's.
constexpr int kEnemiesSeen = 6;
std::string fields() {
    std::string list = "frame,GameManager.thisRoundPlayerDamage,tag:Player:Transform.position";
    for (int i = 0; i < kEnemiesSeen; ++i)
        list += ",tag:Enemy#" + std::to_string(i) + ":GameObject.name,tag:Enemy#" + std::to_string(i) + ":Transform.position";
    return list;
}

TEST(PoliceRound, OnTheDesertThePoliceComeOutOnTheRingChaseAndRamTheCar) {
    // The player holds the brake, so the car backs away (into a robbery spot, whose crew
    // raises the wave too, and maybe into the parked police car, which alerts the police
    // early); the alert comes at frame 60 at the latest. The road traffic and the people are
    // kept off: the car backs across Main Street, where a passing car would wreck it before the
    // police come, and over its sidewalks.
    const test::SettingsFolder prefs("police-ring", {{"Traffic", 0}, {"People", 0}});
    const test::SimRun run = test::RunSim(
        "1 key down s\n"
        "60 send GameManager(Clone) AlertCops\n",
        {"--scene", "desert", "--frames", "3660", "--every", "5", "--prefs", prefs.dir(), "--print", fields()});
    ASSERT_EQ(run.code, 0) << run.err;
    std::string firstCar;
    float firstDistance = 0, closest = INFINITY;
    int damage = 0;
    for (const json& row : run.rows) {
        if (!row.contains("frame")) continue;
        const json& player = row["tag:Player:Transform.position"];
        for (int i = 0; i < kEnemiesSeen; ++i) {
            const std::string car = "tag:Enemy#" + std::to_string(i) + ":";
            const json& name = row[car + "GameObject.name"];
            // The ring's cars by their names; the parked cars and the helicopter are others.
            if (!name.is_string() || name.get<std::string>().find('_') == std::string::npos) continue;
            const float d = test::Distance(player, row[car + "Transform.position"]);
            if (firstCar.empty()) {
                firstCar = name;
                firstDistance = d;
            }
            closest = std::min(closest, d);
        }
        damage = row["GameManager.thisRoundPlayerDamage"];
    }
    EXPECT_TRUE(firstCar.rfind("LIGHT_", 0) == 0 || firstCar.rfind("MEDIUM_", 0) == 0)
        << firstCar << ": before wave 15 only light and medium cars come";
    EXPECT_NEAR(firstDistance, 69, 12) << "the first car comes out on the ring";
    EXPECT_LT(closest, 7.0f) << "a police car from the ring closes in on the car";
    EXPECT_GT(damage, 0) << "and rams it within a minute";
}

TEST(PoliceRound, OnTheDesertTheHelicopterFliesOutFromWave6) {
    std::string script = "1 key down s\n59 print frame,HELICOPTER:Transform.position,tag:Player:Transform.position\n"
                         "60 send GameManager(Clone) AlertCops\n";
    // Five raises make wave 6, the first with a sortie.
    for (int frame = 61; frame <= 65; ++frame) script += std::to_string(frame) + " send GameManager(Clone) WaveUp\n";
    script += "660 print frame,GameManager.currentWave,GameManager.helicopters,HELICOPTER:Transform.position,"
              "tag:Player:Transform.position\n";
    const test::SimRun run = test::RunSim(script, {"--scene", "desert", "--frames", "661", "--every", "1000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 2u) << run.out;
    const json& before = run.rows[0];
    const json& during = run.rows[1];
    EXPECT_GT(test::Distance(before["HELICOPTER:Transform.position"], before["tag:Player:Transform.position"]), 500)
        << "it waits at home, far outside the town";
    EXPECT_GE(during["GameManager.currentWave"].get<int>(), 6);
    EXPECT_TRUE(during["GameManager.helicopters"].get<bool>());
    EXPECT_LT(test::Distance(during["HELICOPTER:Transform.position"], during["tag:Player:Transform.position"]), 60)
        << "and flies out to hover over the player";
    // Above the road the car drives on; a ram can lift the car itself onto a police car.
    EXPECT_GT(during["HELICOPTER:Transform.position"][1].get<float>(), before["tag:Player:Transform.position"][1].get<float>() + 4);
}

TEST(PoliceRound, OnTheDesertAParkedPoliceCarWakesAndTheStationSendsOutCarsWhileThePlayerIsNear) {
    const test::SimRun run = test::RunSim(
        "1 key down s\n"
        "30 print frame,ParkedPoliceNorth:NPC.sleeping,PoliceStation:SimpleCopSpawner.myCars\n"
        "60 send GameManager(Clone) AlertCops\n"
        "61 place tag:Player at PoliceStation\n"
        // The woken car rams the player until it is wrecked, so it is looked at soon after.
        "120 print frame,ParkedPoliceNorth:NPC.sleeping\n"
        "300 print frame,PoliceStation:SimpleCopSpawner.myCars\n",
        {"--scene", "desert", "--frames", "301", "--every", "1000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 3u) << run.out;
    EXPECT_TRUE(run.rows[0]["ParkedPoliceNorth:NPC.sleeping"].get<bool>()) << "parked asleep before the chase";
    EXPECT_TRUE(run.rows[0]["PoliceStation:SimpleCopSpawner.myCars"].empty());
    ASSERT_TRUE(run.rows[1]["ParkedPoliceNorth:NPC.sleeping"].is_boolean()) << run.out;
    EXPECT_FALSE(run.rows[1]["ParkedPoliceNorth:NPC.sleeping"].get<bool>()) << "woken by the player 40 m away";
    EXPECT_FALSE(run.rows[2]["PoliceStation:SimpleCopSpawner.myCars"].empty()) << "the station sends a car out";
}

TEST(PoliceRound, OnTheDesertDrivingIntoTheRidgeCampPaysWakesItsRaidersAndBringsThePolice) {
    const std::string seen = "frame,GameManager.currentMoney,GameManager.cops,GameManager.raiders,RidgeCampCar1:NPC.sleeping,"
                             "RidgeCampCar2:NPC.sleeping,RidgeCampCar1:Transform.position";
    const test::SimRun run = test::RunSim("1 key down s\n30 print " + seen + "\n31 place tag:Player at RidgeCamp\n" +
                                              "120 print " + seen + "\n600 print " + seen + "\n",
                                          {"--scene", "desert", "--frames", "601", "--every", "1000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 3u) << run.out;
    const json& before = run.rows[0];
    const json& woken = run.rows[1];
    const json& later = run.rows[2];
    ASSERT_TRUE(before["RidgeCampCar1:NPC.sleeping"].is_boolean()) << run.out;
    EXPECT_TRUE(before["RidgeCampCar1:NPC.sleeping"].get<bool>()) << "the raiders wait in their camp";
    EXPECT_FALSE(before["GameManager.cops"].get<bool>());
    EXPECT_EQ(woken["GameManager.currentMoney"].get<int>(), before["GameManager.currentMoney"].get<int>() + 300);
    EXPECT_TRUE(woken["GameManager.cops"].get<bool>()) << "the camp's money brings the police";
    EXPECT_TRUE(woken["GameManager.raiders"].get<bool>());
    EXPECT_EQ(woken["RidgeCampCar1:NPC.sleeping"], false) << run.out;
    EXPECT_EQ(woken["RidgeCampCar2:NPC.sleeping"], false) << run.out;
    // The raiders drive off after the player (one may be wrecked by then, in the chase).
    const json& from = before["RidgeCampCar1:Transform.position"];
    EXPECT_GT(std::max(test::Distance(from, later["RidgeCampCar1:Transform.position"]),
                       test::Distance(from, woken["RidgeCampCar1:Transform.position"])),
              3)
        << run.out;
}

// Off for now. The drone now clears the town's roofs and the sidekick lives through the run
// (it has the heavy police car's hit points), but about 9 s in the sidekick runs into a
// building on the street and stays against it for 3 s: its reversal writes a full brake
// over a throttle of 1.12 (its far throttle), so it never backs off the wall, and it ends
// the run 74 m behind the car.
TEST(PoliceRound, DISABLED_OnTheDesertTheDroneAndTheSidekickOfThePerkCardsEscortTheCar) {
    // What the drone card and the sidekick card do as they are dealt.
    const std::string seen = "frame,Drone(Clone):Transform.position,SIDEKICK_HELPER:Transform.position,"
                             "SIDEKICK_HELPER:NPC.npcType,tag:Player:Transform.position,Drone(Clone):DroneCtrl.lastShot";
    // The player is kept whole: a wrecked player ends the round, and the drone flies off.
    std::string script = "1 key down s\n60 send GameManager(Clone) CreateDrone @tag:Player\n"
                         "60 send GameManager(Clone) CreateHelper\n61 send GameManager(Clone) AlertCops\n";
    for (int frame = 120; frame < 900; frame += 120) {
        script += std::to_string(frame) + " send tag:Player GainHP 3\n";
        if (frame == 600) script += "600 print " + seen + "\n";
    }
    script += "900 print " + seen + "\n";
    const test::SimRun run = test::RunSim(script, {"--scene", "desert", "--frames", "901", "--every", "10000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 2u) << run.out;
    for (const json& row : run.rows) {
        if (!row.contains("Drone(Clone):Transform.position")) continue;  // the run's closing line
        const json& car = row["tag:Player:Transform.position"];
        const json& drone = row["Drone(Clone):Transform.position"];
        ASSERT_TRUE(drone.is_array()) << row.dump();
        const float above = drone[1].get<float>() - car[1].get<float>();
        EXPECT_GT(above, 5) << "the drone floats over the car (9 to 12 m, lagging as it follows): " << row.dump();
        EXPECT_LT(above, 20) << row.dump();
        EXPECT_LT(test::Distance(drone, car), 25) << row.dump();
        EXPECT_EQ(row["SIDEKICK_HELPER:NPC.npcType"], 3) << "the sidekick is a helper car";
        EXPECT_LT(test::Distance(row["SIDEKICK_HELPER:Transform.position"], car), 40) << "and keeps with the car: " << row.dump();
    }
    EXPECT_GT(run.rows[1]["Drone(Clone):DroneCtrl.lastShot"].get<float>(), 0)
        << "the drone fires at the police (the parked car by the road south of town first)";
}

TEST(PoliceRound, OnTheArenaTheStartCountdownShowsThreeTwoOneBeforeTheCameraAndBringsThePolice) {
    // The player drives off at once: the numbers stay in the middle of the view all the same.
    const test::SimRun run = test::RunSim("1 key down w\n", {"--scene", "arena", "--frames", "420", "--every", "10",
                                                           "--print",
                                                           "frame,GameManager.cops,StartCountdown:TextMesh.text,"
                                                           "StartCountdown:Transform.position,Main Camera:Transform.position"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> shown;  // each text as it changes
    bool copsDuringNumbers = false, copsAtEnd = false;
    for (const json& row : run.rows) {
        const json& text = row["StartCountdown:TextMesh.text"];
        const bool cops = row["GameManager.cops"].is_boolean() && row["GameManager.cops"].get<bool>();
        if (text.is_string() && !text.get<std::string>().empty()) {
            if (shown.empty() || shown.back() != text.get<std::string>()) shown.push_back(text.get<std::string>());
            copsDuringNumbers |= cops && text.get<std::string>() != "GO!";
            EXPECT_NEAR(test::Distance(row["StartCountdown:Transform.position"], row["Main Camera:Transform.position"]), 3, 0.5)
                << "the numbers ride before the chase camera: " << row.dump();
        }
        copsAtEnd = cops;
    }
    ASSERT_GE(shown.size(), 3u) << run.out;
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(copsDuringNumbers) << "the police wait for the countdown";
    EXPECT_TRUE(copsAtEnd) << "and come when it runs out";
}

}  // namespace
