// A wheeled test car on flat ground at the two fixed steps the game uses.
#include <gtest/gtest.h>

#include "tests/physics/scene.h"

using namespace test;

namespace {

// Runs a four-wheeled car through rest, drive, braking, a hard turn and a change of mass, with
// each test repeated for both step lengths given at the end. Tests state durations in seconds and
// stepsFor turns them into step counts, so both runs cover the same simulated time. Most start by
// letting the car settle on its suspension before they act on it or measure it.
class Wheels : public ::testing::TestWithParam<float> {
protected:
    float dt() const { return GetParam(); }
    // Adding 0.5 before the cut to int rounds to the nearest step, so a quotient just under a
    // whole number loses nothing: 4 s gives 240 steps at 1/60 and 200 at 0.02.
    int stepsFor(float seconds) const { return int(seconds / dt() + 0.5f); }
};

}  // namespace

TEST_P(Wheels, CarRestsAtItsSuspensionHeight) {
    Ground();
    Car car = MakeCar({0, 1.0f, 0});
    Steps(stepsFor(4), dt());
    float load = 0;
    for (WheelCollider* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
        load += hit.force;
    }
    // The four wheel forces together must carry the car's weight, 11772 N, within 3 percent.
    EXPECT_NEAR(load, 1200 * 9.81f, 1200 * 9.81f * 0.03f);
    // Spring sits at its target (0.15 m) plus the weight's share: 2943 N / 35000 N/m.
    float compression = 0.15f + 1200 * 9.81f / 4 / 35000;
    // With a compression of about 0.234 m the mount stands 0.416 m up. The mounts sit 0.2 m below
    // the root, so the root is expected near 0.616 m.
    float wheelTop = 0.35f + 0.3f - compression;  // wheel mount above the ground
    EXPECT_NEAR(car.root->transform()->position().y, wheelTop + 0.2f, 0.02f);
    EXPECT_LT(car.speed(), 0.05f);
    Vector3 pos;
    Quaternion rot;
    car.wheels[0]->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.35f, 0.02f);
}

TEST_P(Wheels, RestsStillFarOutOnALargeGround) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({3000, 1, 3000});
    Car car = MakeCar({1200, 1.0f, -1300});
    Steps(stepsFor(3), dt());
    // Starting values beyond real loads let the first reading replace both.
    float lightest = 1e9f, heaviest = 0;
    float y = car.root->transform()->position().y;
    for (int i = 0; i < stepsFor(1); ++i) {
        Steps(1, dt());
        for (WheelCollider* w : car.wheels) {
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit)) << "step " << i;
            lightest = std::min(lightest, hit.force);
            heaviest = std::max(heaviest, hit.force);
        }
    }
    float share = 1200 * 9.81f / 4;
    // A wheel's share is 2943 N, so the readings over one second must stay between about 2796 and
    // 3090 N.
    EXPECT_GT(lightest, 0.95f * share);
    EXPECT_LT(heaviest, 1.05f * share);
    EXPECT_NEAR(car.root->transform()->position().y, y, 0.001f);
    EXPECT_LT(car.body->angularVelocity().magnitude(), 0.005f);
}

TEST_P(Wheels, MotorTorqueReachesSpeedAndBrakesStopTheCar) {
    Ground();
    Car car = MakeCar({0, 0.7f, 0});
    Steps(stepsFor(1), dt());
    car.motor(600);
    int steps = 0;
    // The 20 second limit ends the loop for a car that never gets to 15 m/s; the speed check after
    // it then fails instead of the test hanging.
    while (car.speed() < 15 && steps < stepsFor(20)) {
        Steps(1, dt());
        ++steps;
    }
    EXPECT_GE(car.speed(), 15);
    EXPECT_GT(car.root->transform()->position().z, 20);  // forward is +z
    // Rolling at 15 m/s on a 0.35 m radius is about 409 rpm, so 300 shows the wheel turning with
    // the car.
    EXPECT_GT(car.wheels[2]->rpm(), 300);
    car.motor(0);
    car.brake(2000);
    Steps(stepsFor(4), dt());
    EXPECT_LT(car.speed(), 0.2f);
    EXPECT_NEAR(car.wheels[2]->rpm(), 0, 1);
    EXPECT_GT(car.root->transform()->up().y, 0.95f);
}

TEST_P(Wheels, HardTurnSlidesSideways) {
    Ground();
    Car car = MakeCar({0, 0.7f, 0});
    Steps(stepsFor(1), dt());
    car.body->setVelocity({0, 0, 20});
    for (WheelCollider* w : car.wheels) w->setMotorTorque(0);
    Steps(2, dt());
    car.steer(35);
    float worst = 0;
    for (int i = 0; i < stepsFor(0.5f); ++i) {
        Steps(1, dt());
        WheelHit hit;
        // A wheel off the ground has no hit and is skipped for that step.
        if (car.wheels[0]->GetGroundHit(hit)) worst = std::max(worst, std::fabs(hit.sidewaysSlip));
    }
    EXPECT_GT(worst, 0.4f);
    EXPECT_GT(car.root->transform()->position().x, 0.5f);  // turned right
    EXPECT_GT(car.root->transform()->up().y, 0.5f);
}

TEST_P(Wheels, HeavyMassSwapStaysOnTheWheels) {
    Ground();
    Car car = MakeCar({0, 0.7f, 0});
    Steps(stepsFor(1), dt());
    // Each wheel now bears about 58860 N, while 35000 N/m over the whole 0.3 m travel gives 10500
    // N, so the springs alone cannot hold the car up.
    car.body->setMass(24000);
    Steps(stepsFor(2), dt());
    // The body box is 0.6 m tall, so a level car with its centre above 0.3 m has its underside off
    // the ground.
    EXPECT_GT(car.root->transform()->position().y, 0.3f);
    EXPECT_LT(car.speed(), 0.1f);
    car.body->setMass(1200);
    Steps(stepsFor(2), dt());
    EXPECT_LT(car.speed(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(FixedSteps, Wheels, ::testing::Values(1.0f / 60, 0.02f));
