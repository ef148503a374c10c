// What the ground does to the car: the ground tags, ice grip, steep slopes and landings, on
// each kind of floor the levels are made of.
#include "tests/vehicles/car_world.h"

using namespace eng;

namespace cartest {

TEST_F(CarWorld, GripFollowsTheGroundTag) {
    struct Case {
        const char* tag;
        bool offroad;
        bool ice;
    };
    // "Ground" has to stay first: its run sets roadSpeed, and the other rows are measured against
    // it. With the ice row first, roadSpeed would still be 0 and the car could not be slower than
    // that.
    const Case cases[] = {{"Ground", false, false}, {"Gravel", true, false}, {"Snow", true, false},
                          {"Sand", true, false},    {"Slippery", true, true}};
    for (FloorKind kind : kFloorKinds) {
        float roadSpeed = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.tag << " on " << FloorName(kind));
            // The reset discards the whole world, so SetUp must run again to restore the fixed
            // step and the round object. floorKind has to be set before Floor reads it.
            Engine::Reset();
            SetUp();
            floorKind = kind;
            Floor(c.tag);
            CarControl* car = Car();
            car->levelHasSlipperyZones = true;  // as in "winter" and the test level
            // Half a second to settle on the wheels, then three seconds of full throttle, the same
            // for every row so that the speeds compare.
            Run(0.5f);
            car->accel = 1;
            Run(3);
            EXPECT_EQ(car->offroad, c.offroad);
            EXPECT_EQ(car->slippery, c.ice);
            WheelCollider* front = car->frontwheels[0].get();
            WheelCollider* rear = car->rearwheels[0].get();
            if (c.ice) {
                EXPECT_FLOAT_EQ(car->fFriction, car->iceFriction);
                EXPECT_FLOAT_EQ(front->sidewaysFriction().stiffness, car->iceFriction);
                EXPECT_FLOAT_EQ(front->forwardFriction().stiffness, car->iceFriction);
                // On ice the rear wheels grip 0.1 less sideways than the front ones.
                EXPECT_FLOAT_EQ(rear->sidewaysFriction().stiffness, car->iceFriction - 0.1f);
                EXPECT_LT(car->velMag, 0.7f * roadSpeed);  // ice takes the pull away
            } else {
                // Loose ground takes this branch too: it sets offroad but leaves the grip as on
                // the road. At a road speed of 20 its speed must lie within 2 of that, while ice
                // must stay below 14.
                EXPECT_FLOAT_EQ(front->sidewaysFriction().stiffness, car->gripSidewaysFront);
                EXPECT_FLOAT_EQ(rear->sidewaysFriction().stiffness, car->gripSidewaysRear);
                if (!c.offroad) roadSpeed = car->velMag;
                else EXPECT_NEAR(car->velMag, roadSpeed, 0.1f * roadSpeed);  // loose ground only marks
            }
        }
    }
}

TEST_F(CarWorld, LeavingIceRestoresGrip) {
    // The ice covers z from -20 to 20 and the plain ground 20 to 220, so the two boxes meet
    // without a gap and both tops are at 0.
    Ground({0, -0.5f, 0}, {40, 1, 40}, "Slippery");
    Ground({0, -0.5f, 120}, {40, 1, 200}, "Ground");
    CarControl* car = Car();
    car->levelHasSlipperyZones = true;
    car->accel = 1;
    // Waits until the car is 10 m past the seam. RunUntil gives -1 if that takes over 12 s, which
    // the ASSERT catches.
    float left = RunUntil(12, [&] { return car->transform()->position().z > 30; });
    ASSERT_GT(left, 0);
    Run(0.5f);
    EXPECT_FALSE(car->slippery);
    EXPECT_FLOAT_EQ(car->frontwheels[0]->sidewaysFriction().stiffness, car->gripSidewaysFront);
}

TEST_F(CarWorld, SteepGroundIsNotDrivable) {
    Ground({0, 0, 0}, {60, 1, 60}, "Ground", {0, 0, 50});  // cos 50 degrees is below the slope limit
    CarControl* car = Car("Car_SEDAN", {0, 2, 0});
    // This comes to 9 frames (0.15 * 60 + 0.5, cut to a whole number), so the flags are read
    // early, soon after the drop from a height of 2.
    Run(0.15f);
    EXPECT_TRUE(car->highslope);
    EXPECT_FALSE(car->grounded);
}

TEST_F(CarWorld, LandsFromAJumpWithoutBouncingAway) {
    for (FloorKind kind : kFloorKinds) {
        SCOPED_TRACE(FloorName(kind));
        Engine::Reset();
        SetUp();
        floorKind = kind;
        Floor();
        CarControl* car = Car("Car_SEDAN", {0, 9, 0});
        float restY = 0;
        // The wheel count keeps the first frames of the fall from passing as a landing, since the
        // car has then hardly any downward speed and vel.y is still above -1.
        float landed = RunUntil(4, [&] { return car->groundedWheels >= 2 && car->airTime == 0 && car->vel.y > -1; });
        ASSERT_GT(landed, 0);
        EXPECT_TRUE(car->underAttack || car->grounded);  // a hard landing costs control briefly
        float highest = 0;
        for (int i = 0; i < 120; ++i) {
            Run(1.0f / 60);
            highest = Mathf::Max(highest, car->transform()->position().y);
        }
        restY = car->transform()->position().y;
        // The resting height is read last, after two seconds of settling, so the difference is the
        // height of the bounce: a car that rests at 0.5 may not rise to 1.1.
        EXPECT_LT(highest - restY, 0.6f);
        EXPECT_TRUE(car->grounded);
        EXPECT_FALSE(car->underAttack);
        EXPECT_GT(car->transform()->up().y, 0.95f);
    }
}

}  // namespace cartest
