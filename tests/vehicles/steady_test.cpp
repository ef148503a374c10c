// A car left standing keeps still on its springs, and a car driven hard round a long circle
// keeps its four wheels on the ground, at both fixed steps the game runs, on each kind of
// floor the levels are made of.
#include "tests/vehicles/car_world.h"

using namespace eng;

namespace cartest {
namespace {

struct Steady {
    const char* car;
    float step;
};
// A mid-weight car, the heaviest and the lightest of the catalogue.
const Steady kSteady[] = {{"Car_SEDAN", 1.0f / 60}, {"Car_SEDAN", 0.02f},    {"Car_ROAD_KING", 1.0f / 60},
                          {"Car_ROAD_KING", 0.02f}, {"Car_BUGGY", 1.0f / 60}, {"Car_BUGGY", 0.02f}};

std::vector<WheelCollider*> WheelsOf(const CarControl* car) {
    return {car->axleInfos[0].leftWheel.get(), car->axleInfos[0].rightWheel.get(), car->axleInfos[1].leftWheel.get(),
            car->axleInfos[1].rightWheel.get()};
}

}  // namespace

class SteadyCar : public CarWorld {
protected:
    // A new world with its fixed step and the wide floor, and the case's car on it.
    CarControl* FreshCar(const Steady& c, FloorKind kind, Vector3 at) {
        Engine::Reset();
        SetUp();
        Time::setFixedDeltaTime(c.step);
        floorKind = kind;
        Floor();
        return Car(c.car, at);
    }
};

TEST_F(SteadyCar, ParkedCarRestsStill) {
    for (FloorKind kind : kFloorKinds) {
        for (const Steady& c : kSteady) {
            SCOPED_TRACE(testing::Message() << c.car << " at " << c.step << " s on " << FloorName(kind));
            // Far from the ground box's middle, where a loose ray test wanders most.
            CarControl* car = FreshCar(c, kind, {300, 1.2f, 600});
            Run(3);
            float weight = car->rb->mass() * 9.81f / 4;
            Vector3 parked = car->transform()->position();
            float worstSpin = 0, lightest = weight, heaviest = 0;
            int airborne = 0;
            for (int i = 0; i < 120; ++i) {
                Run(1.0f / 60);
                worstSpin = Mathf::Max(worstSpin, car->rb->angularVelocity().magnitude());
                for (WheelCollider* w : WheelsOf(car)) {
                    WheelHit hit;
                    if (!w->GetGroundHit(hit)) {
                        ++airborne;
                        continue;
                    }
                    lightest = Mathf::Min(lightest, hit.force);
                    heaviest = Mathf::Max(heaviest, hit.force);
                }
            }
            EXPECT_EQ(airborne, 0);
            EXPECT_TRUE(car->grounded);
            EXPECT_LT(Vector3::Distance(car->transform()->position(), parked), 0.005f);
            EXPECT_LT(worstSpin, 0.01f);
            // Each wheel carries its share of the weight, more or less as the centre of mass lies.
            EXPECT_GT(lightest, 0.6f * weight);
            EXPECT_LT(heaviest, 1.4f * weight);
        }
    }
}

TEST_F(SteadyCar, KeepsFourWheelsDownAtSpeedForAMinute) {
    for (FloorKind kind : kFloorKinds) {
        for (const Steady& c : kSteady) {
            SCOPED_TRACE(testing::Message() << c.car << " at " << c.step << " s on " << FloorName(kind));
            CarControl* car = FreshCar(c, kind, {0, 1.2f, 0});
            car->accel = 1;
            Run(2);
            int wheelsUp = 0;
            float fastest = 0, worstRoll = 0, lowestUp = 1;
            for (int i = 0; i < 60 * 60; ++i) {
                car->tmpSteer = 0.2f + 0.1f * Mathf::Sin(i / 60.0f * 1.3f);  // a wavy circle some 60 m across
                Run(1.0f / 60);
                if (car->groundedWheels < 4) ++wheelsUp;
                fastest = Mathf::Max(fastest, car->velMag);
                worstRoll = Mathf::Max(worstRoll, Mathf::Abs(Vector3::Dot(car->rb->angularVelocity(), car->transform()->forward())));
                lowestUp = Mathf::Min(lowestUp, car->transform()->up().y);
            }
            EXPECT_EQ(wheelsUp, 0);
            EXPECT_TRUE(car->grounded);
            EXPECT_LT(worstRoll, 0.3f);
            EXPECT_GT(lowestUp, 0.97f);
            EXPECT_LE(fastest, 1.03f * car->topSpeedKMH);
            EXPECT_GT(car->velMag, 0.7f * car->topSpeedKMH);  // the heading turns ahead of the travel
            EXPECT_LT(car->transform()->position().magnitude(), 300);  // still circling, not spun off
        }
    }
}

}  // namespace cartest
