// Guns in real levels through the headless runner: on the test level key 0 sends the police,
// the car circles in reverse by the parked police cars and its gun wrecks the heavy one; on
// the desert the gun towers open fire once the police are out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/data/settings.h"
#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

TEST(WeaponsSim, TheGunWrecksAParkedPoliceCarOnceThePoliceAreSent) {
    // The garage's chosen car decides the weapon: the sedan's pistol, the road king's grenades.
    const struct { int car, weapon; } rows[] = {{25, 4}, {0, 0}};
    for (const auto& r : rows) {
        const test::SettingsFolder prefs("weapons-sim-prefs-" + std::to_string(r.car), {{"SelectedVehicle", r.car}});
        // Each run starts the game afresh, as from the shell. The player is kept whole: the
        // police ram the circling car, and a wrecked player ends the round before the gun is done.
        std::string script = "10 key down 0\n11 key up 0\n12 key down s\n12 key down d\n";
        for (int frame = 120; frame < 900; frame += 120) script += std::to_string(frame) + " send tag:Player GainHP 3\n";
        const test::SimRun run = test::RunSimProcess(
            script,
            {"--scene", "testdrive", "--frames", "900", "--every", "300", "--prefs", prefs.dir(), "--print",
             "GameManager.cops,Police_Heavy:Hitpoints.hp,PELAAJA/gunRoot:GunControl2.gunType,"
             "PELAAJA/gunRoot:GunControl2.lastShot"});
        ASSERT_EQ(run.code, 0) << run.err;
        ASSERT_GE(run.rows.size(), 3u) << run.out;
        const json& first = run.rows.front();
        EXPECT_EQ(first["GameManager.cops"], true);
        EXPECT_EQ(first["PELAAJA/gunRoot:GunControl2.gunType"], r.weapon) << "car " << r.car;
        const json& last = run.rows.back();
        EXPECT_GT(last["PELAAJA/gunRoot:GunControl2.lastShot"].get<float>(), 1) << "the gun has fired";
        EXPECT_TRUE(last["Police_Heavy:Hitpoints.hp"].is_null()) << "wrecked: the car is switched off\n" << run.out;
    }
}

TEST(WeaponsSim, GunTowersOnTheDesertFireOnceThePoliceAreOut) {
    // The car is put down beside the first tower and circles there, inside its 34 m range the
    // whole time: the tower loads a shot only while the car stays in range. The roads are kept
    // free of traffic so that no passing car knocks it away (and of people, whom the circling
    // car would run over).
    const test::SettingsFolder prefs("weapons-sim-towers", {{"Traffic", 0}, {"People", 0}});
    const test::SimRun run = test::RunSim(
        "30 place tag:Player at Props/Turret1\n31 key down s\n31 key down d\n"
        "31 send GameManager(Clone) AlertCops\n",
        {"--scene", "desert", "--frames", "400", "--every", "1000", "--prefs", prefs.dir(), "--print",
         "GameManager.cops,Props/Turret1/turret:TowerDefense.magazine"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_FALSE(run.rows.empty()) << run.out;
    const json& end = run.rows.back();
    EXPECT_EQ(end["GameManager.cops"], true);
    EXPECT_LT(end["Props/Turret1/turret:TowerDefense.magazine"].get<int>(), 30) << "the tower has fired\n" << run.out;
}

}  // namespace
