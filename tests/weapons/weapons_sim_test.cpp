// The player's gun on the test level through the headless runner: key 0 sends the police,
// the car circles in reverse by the parked police cars, and the gun wrecks the heavy one.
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

}  // namespace
