// Guns in real levels through the headless runner: on the test level key 0 sends the police,
// the car circles in reverse by the parked police cars and its gun wrecks the heavy one; on
// the desert the gun towers open fire once the police are out.
#include <gtest/gtest.h>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

TEST(WeaponsSim, TheGunWrecksAParkedPoliceCarOnceThePoliceAreSent) {
    const test::SimRun run = test::RunSim(
        "10 key down 0\n11 key up 0\n12 key down s\n12 key down d\n",
        {"--scene", "testdrive", "--frames", "900", "--every", "300", "--print",
         "GameManager.cops,Police_Heavy:Hitpoints.hp,PELAAJA/gunRoot:GunControl2.gunType,"
         "PELAAJA/gunRoot:GunControl2.lastShot"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<json>& rows = run.rows;
    ASSERT_GE(rows.size(), 3u) << run.out;
    const json& first = rows.front();
    EXPECT_EQ(first["GameManager.cops"], true);
    EXPECT_EQ(first["PELAAJA/gunRoot:GunControl2.gunType"], 0) << "the car's own weapon, the pistol";
    const json& last = rows.back();
    EXPECT_GT(last["PELAAJA/gunRoot:GunControl2.lastShot"].get<float>(), 1) << "the gun has fired";
    EXPECT_TRUE(last["Police_Heavy:Hitpoints.hp"].is_null()) << "wrecked: the car is switched off\n" << run.out;
}

TEST(WeaponsSim, GunTowersOnTheDesertFireOnceThePoliceAreOut) {
    // The car is put by a barrel about 30 m from the first tower and circles there.
    const test::SimRun run = test::RunSim(
        "30 place tag:Player at tag:Obstacle#1\n31 key down s\n31 key down d\n"
        "31 send GameManager(Clone) AlertCops\n",
        {"--scene", "desert", "--frames", "400", "--every", "1000", "--print",
         "GameManager.cops,Props/Turret1/turret:TowerDefense.magazine"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_FALSE(run.rows.empty()) << run.out;
    const json& end = run.rows.back();
    EXPECT_EQ(end["GameManager.cops"], true);
    EXPECT_LT(end["Props/Turret1/turret:TowerDefense.magazine"].get<int>(), 30) << "the tower has fired\n" << run.out;
}

}  // namespace
