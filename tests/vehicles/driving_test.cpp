// Driving a template car on flat ground: top speed, braking and reversing, turning, the
// handbrake drift and its recovery, and the turbo.
#include "tests/vehicles/car_world.h"

using namespace eng;

namespace cartest {
namespace {

float Heading(const CarControl* car) {
    Vector3 f = car->transform()->forward();
    return Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg;
}

}  // namespace

TEST_F(CarWorld, ReachesTopSpeedAndNotPast) {
    Floor();
    CarControl* car = Car();
    ASSERT_TRUE(car && car->isReady());
    EXPECT_NEAR(car->topSpeedKMH, 108 * 1.35f / 3.6f, 1e-3f);  // km/h in data, m/s from creation
    EXPECT_NEAR(gm->currentCarTopSpeed, car->topSpeedKMH, 1e-3f);
    car->accel = 1;
    float fastest = 0;
    for (int i = 0; i < 9 * 60; ++i) {
        Run(1.0f / 60);
        fastest = Mathf::Max(fastest, car->velMag);
    }
    EXPECT_GT(car->velMag, 0.9f * car->topSpeedKMH);
    EXPECT_LE(fastest, 1.03f * car->topSpeedKMH);
    EXPECT_NEAR(gm->playerMagnitude, car->velMag * 3.6f, 3.0f);  // written a frame apart
    EXPECT_GT(car->mileage, 200);
}

TEST_F(CarWorld, BrakesToAStopThenReverses) {
    Floor();
    CarControl* car = Car();
    car->accel = 1;
    Run(4);
    ASSERT_GT(ForwardSpeed(car), 15);
    car->accel = 0;
    car->brake = 1;
    Run(0.5f);
    EXPECT_TRUE(car->braking);
    float stopped = RunUntil(8, [&] { return ForwardSpeed(car) < 0.5f; });
    EXPECT_GT(stopped, 0) << "never came to a stop";
    // Holding the brake from standstill backs the car up.
    Run(2);
    EXPECT_TRUE(car->reversing);
    EXPECT_LT(ForwardSpeed(car), -2);
}

TEST_F(CarWorld, TurnsTheWaySteered) {
    struct Case {
        float steer;
        float brake;  // backing up turns the other way
        int sign;
    };
    for (Case c : {Case{1, 0, 1}, Case{-1, 0, -1}, Case{1, 1, -1}}) {
        SCOPED_TRACE(testing::Message() << "steer " << c.steer << " brake " << c.brake);
        Engine::Reset();
        SetUp();
        Floor();
        CarControl* car = Car();
        Run(0.5f);
        float before = Heading(car);
        car->accel = 1 - c.brake;
        car->brake = c.brake;
        car->tmpSteer = c.steer;
        Run(1.0f);
        float turned = Mathf::DeltaAngle(before, Heading(car));
        EXPECT_GT(turned * c.sign, 30);
    }
}

TEST_F(CarWorld, HandbrakeDriftsAndRecovers) {
    Floor();
    CarControl* car = Car();
    car->accel = 1;
    Run(4);
    car->handbrake = true;
    car->tmpSteer = 1;
    Run(0.2f);
    EXPECT_TRUE(car->steerAmplifier);
    EXPECT_FLOAT_EQ(car->fFriction, gm->frictionFactor);
    EXPECT_FLOAT_EQ(car->frontwheels[0]->sidewaysFriction().stiffness, car->luisuKitka);
    EXPECT_FLOAT_EQ(car->rearwheels[0]->sidewaysFriction().stiffness, car->luisuKitka - 0.1f);
    EXPECT_FLOAT_EQ(car->frontwheels[0]->brakeTorque(), car->maxBrakeForce * 50);
    EXPECT_FLOAT_EQ(car->rearwheels[1]->brakeTorque(), car->maxBrakeForce * 100);
    Run(1);
    // The car slides: its travel and its heading part.
    EXPECT_LT(car->autonkaantokulma, 0.99f);

    car->handbrake = false;
    car->tmpSteer = 0;
    Run(0.1f);
    EXPECT_FALSE(car->steerAmplifier);
    EXPECT_FLOAT_EQ(car->frontwheels[0]->sidewaysFriction().stiffness, car->gripSidewaysFront);
    EXPECT_FLOAT_EQ(car->rearwheels[0]->sidewaysFriction().stiffness, car->gripSidewaysRear);
    EXPECT_FLOAT_EQ(car->rearwheels[0]->brakeTorque(), 0);
    Run(3);
    EXPECT_NEAR(car->fFriction, 1, 0.02f);
    EXPECT_TRUE(car->grounded);
    EXPECT_GT(car->transform()->up().y, 0.9f);
}

TEST_F(CarWorld, TurboRaisesSpeedForItsTime) {
    Floor();
    CarControl* car = Car();
    car->accel = 1;
    Run(10);
    float cruising = car->velMag;
    car->setTurbo(true);
    float fastest = 0;
    float spentAt = RunUntil(4, [&] {
        car->setTurbo(true);
        fastest = Mathf::Max(fastest, car->velMag);
        return car->turboDuration <= 0;
    });
    EXPECT_NEAR(spentAt, gm->boostMeterMax, 0.1f);  // the meter drains one second per second
    EXPECT_FLOAT_EQ(gm->boostMeter, car->turboDuration);
    EXPECT_GT(fastest, cruising + 5);
    car->setTurbo(false);
    Run(6);
    EXPECT_LT(car->velMag, fastest - 3);  // back to the plain top speed
    EXPECT_GT(car->turboDuration, 0);     // and the meter refills
}

}  // namespace cartest
