// The chase view on "desert" from fresh settings, through the headless runner: the round
// start re-applies the camera preset, MEDIUM on fresh settings, so the rig runs at its 58 m
// (the stored "maxCameraDistance", 56, is only the bound the distance option offers); the
// camera settles that far from the standing car and well above it, with the map's field
// of view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

TEST(ChaseView, OnTheDesertTheCameraSettlesAtThePresetDistanceAboveTheCar) {
    const std::string cam = "maincamRoot/Tilt/CameraSetting/shakeLayer/Main Camera";
    const std::string fields = "GameManager.cameraDist,maincamRoot:Follower.maxCameraDistance," + cam + ":Camera.fieldOfView," + cam +
                               ":Transform.position,tag:Player:Transform.position";
    const test::SimRun run = test::RunSim("1 key down space\n900 print " + fields + "\n",
                                          {"--scene", "desert", "--frames", "901", "--every", "100000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 1u) << run.out;
    const json& row = run.rows[0];
    const float wanted = row["maincamRoot:Follower.maxCameraDistance"].get<float>();
    EXPECT_FLOAT_EQ(wanted, row["GameManager.cameraDist"].get<float>()) << run.out;
    EXPECT_FLOAT_EQ(wanted, 58) << "the MEDIUM preset's distance";
    EXPECT_FLOAT_EQ(row[cam + ":Camera.fieldOfView"].get<float>(), 40);
    const json& c = row[cam + ":Transform.position"];
    const json& p = row["tag:Player:Transform.position"];
    ASSERT_TRUE(c.is_array() && p.is_array()) << run.out;
    const float dx = c[0].get<float>() - p[0].get<float>(), dy = c[1].get<float>() - p[1].get<float>(),
                dz = c[2].get<float>() - p[2].get<float>();
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), wanted, 3) << "at the round's distance\n" << run.out;
    EXPECT_GT(dy, 15) << "well above the car, so that it reads against the ground";
}

}  // namespace
