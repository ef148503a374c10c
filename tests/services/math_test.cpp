/*
 * Checks vectors, quaternions, colours and scalar helpers against values worked out by hand, and
 * against each other where two routes must agree. The rotation tests fix the conventions other
 * code relies on: left-handed axes with Y up, and Euler angles applied about Z, then X, then Y.
 * Much of the rest covers the edges, such as zero vectors, opposite directions, clamped factors
 * and ties in rounding. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/mathf.h"

using namespace eng;

namespace {

// Compares each component by absolute difference, so the tolerance does not grow with the length
// of the vectors.
void expectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The sign is dropped because two ways of building a rotation may end in opposite quaternions that
// turn things alike.
void expectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_GT(std::fabs(Quaternion::Dot(a, b)), 0.99999f) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

TEST(MathTest, EulerTurnsAboutZThenXThenY) {
    // The list includes pitches of exactly 90 and -90 and one just short of it. There yaw and roll
    // turn about the same line, so many angle triples describe one rotation.
    const Vector3 angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {-80, 170, 355}, {89, 10, 10}, {90, 30, 20}, {-90, 10, 5}, {89.99f, 5, 0}};
    for (Vector3 e : angles) {
        // The rightmost factor acts on a vector first, which makes the order roll, pitch, yaw.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        expectSameRotation(Quaternion::Euler(e), composed);
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
        // The angles that come back may differ from those put in, so the rotations are compared:
        // at pitch 90, yaw 30 with roll 20 is the same as yaw 10 with roll 0.
        expectSameRotation(Quaternion::Euler(back), Quaternion::Euler(e));
    }
    // Left-handed, +Y up: a positive yaw turns forward to the right, a positive pitch
    // turns it down, a positive roll turns right to up.
    expectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    expectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    expectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Angles are reported from 0 up to but not including 360, so a yaw of -90 reads as 270.
    expectNear(Quaternion::Euler(0, -90, 0).eulerAngles(), {0, 270, 0});
    expectNear(Quaternion::Euler(90, 0, 0).eulerAngles(), {90, 0, 0});
}

TEST(MathTest, LookRotationFacesPlusZWithTheGivenUp) {
    expectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    expectSameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
    expectSameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0));
    // The last direction is parallel to the default up vector, where the cross product of the two
    // is zero and gives no sideways axis; the third comes close to that.
    const Vector3 dirs[] = {{1, 2, 3}, {-4, 0.5f, 1}, {0, -1, 0.01f}, {0, 1, 0}};
    for (Vector3 d : dirs) expectNear(Quaternion::LookRotation(d) * Vector3::forward(), d.normalized());
    // Here up is asked to point along +X: the result still faces +Z but is rolled, so its own up
    // lands on right.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    expectNear(rolled * Vector3::up(), Vector3::right());
    // A zero direction has no facing, and the result is the identity instead of a division by zero
    // length.
    expectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(MathTest, FromToSlerpAndRotateTowards) {
    // The second and third pairs are exact opposites. Their cross product is zero, so an axis at
    // right angles has to be chosen some other way.
    const std::pair<Vector3, Vector3> pairs[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}}, {{1, 2, 3}, {-3, 1, 0.5f}}};
    for (auto [a, b] : pairs) expectNear(Quaternion::FromToRotation(a, b) * a.normalized(), b.normalized());

    Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 90, 0);
    expectSameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0));
    // The factor is clamped, so 2 stops at the target instead of turning on to 180 degrees.
    expectSameRotation(Quaternion::Slerp(from, to, 2.0f), to);
    expectSameRotation(Quaternion::RotateTowards(from, to, 10), Quaternion::Euler(0, 10, 0));
    // A step larger than the 90 degrees that are left ends on the target and not beyond it.
    expectSameRotation(Quaternion::RotateTowards(from, to, 200), to);
    EXPECT_NEAR(Quaternion::Angle(from, to), 90.0f, 1e-3f);
}

TEST(MathTest, RoundToEvenWorksInSinglePrecision) {
    struct Case {
        float in, out;
    };
    // Time codes round hundredths: 0.125 s, 59.995 s, 0.015 s and 0.025 s as the clock holds them.
    volatile float hundred = 100.0f;
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The products must be rounded to
    // single precision first: 0.015f is a little under 0.015, yet times 100 it becomes exactly 1.5
    // as a float and so 2, while in double precision it would stay below 1.5 and give 1. The value
    // 0.49999997 catches rounding by adding a half, since that sum becomes 1 as a float.
    const Case cases[] = {
        {2.5f, 2},   {3.5f, 4},    {-2.5f, -2}, {0.125f, 0}, {0.125f * hundred, 12}, {59.995f * hundred, 6000},
        {0.015f * hundred, 2}, {0.025f * hundred, 2}, {83.456f * hundred, 8346}, {0.49999997f, 0}, {-0.5f, -0.0f},
    };
    // Zero and minus zero compare equal, so the sign of a zero result is not checked.
    for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToEven(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(12.5f), 12);
    // This value does not fit an int, and a plain cast would be undefined behaviour; the result is
    // held at the largest int.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT32_MAX);
    // Floor goes down, not towards zero: a cast would turn -0.5 into 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
}

TEST(MathTest, ScalarHelpers) {
    struct Case {
        const char* what;
        float got, want;
    };
    // PingPong with length 2 repeats every 4, so 5.5 acts like 1.5. DeltaAngle takes the shorter
    // way, 350 to 10 being 20, and gives a half turn as +180, even for -540. LerpAngle and
    // MoveTowardsAngle do not wrap their results: half of the 20 degrees from 350 is 360, and a
    // step of 15 gives 365. InverseLerp over an empty range gives 0 instead of dividing by zero.
    const Case cases[] = {
        {"PingPong 0", Mathf::PingPong(0, 2), 0},      {"PingPong 1", Mathf::PingPong(1, 2), 1},
        {"PingPong 3", Mathf::PingPong(3, 2), 1},      {"PingPong 4", Mathf::PingPong(4, 2), 0},
        {"PingPong 5.5", Mathf::PingPong(5.5f, 2), 1.5f},
        {"Repeat -1", Mathf::Repeat(-1, 3), 2},        {"Repeat 7", Mathf::Repeat(7, 3), 1},
        {"DeltaAngle 10 350", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle 350 10", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle 0 180", Mathf::DeltaAngle(0, 180), 180},
        {"DeltaAngle 0 -540", Mathf::DeltaAngle(0, -540), 180},
        {"LerpAngle", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"Clamp01 low", Mathf::Clamp01(-1), 0},        {"Clamp01 high", Mathf::Clamp01(2), 1},
        {"Lerp clamps", Mathf::Lerp(0, 10, 2), 10},    {"InverseLerp", Mathf::InverseLerp(2, 4, 3), 0.5f},
        {"InverseLerp equal", Mathf::InverseLerp(2, 2, 3), 0},
        {"MoveTowards step", Mathf::MoveTowards(0, 10, 3), 3},
        {"MoveTowards arrive", Mathf::MoveTowards(9, 10, 3), 10},
        {"MoveTowardsAngle", Mathf::MoveTowardsAngle(350, 20, 15), 365},
        {"SmoothStep", Mathf::SmoothStep(0, 1, 0.5f), 0.5f},
        {"Sign of zero", Mathf::Sign(0), 1},           {"Sign", Mathf::Sign(-3), -1},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Steps through negative and positive inputs, and asks twice for the same point, since the
    // noise must depend on its arguments alone.
    for (float x = -3; x < 3; x += 0.37f) {
        float n = Mathf::PerlinNoise(x, x * 0.5f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, x * 0.5f));
    }
}

// The velocity is passed by reference and must be kept between calls. From rest, the first tenth
// of a second covers about 0.173 of the 10 units while the speed builds up to 3.28.
TEST(MathTest, SmoothDampCarriesVelocityAndNeverOvershoots) {
    float vel = 0;
    float x = Mathf::SmoothDamp(0, 10, vel, 1, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(x, 0.17264f, 1e-4f);
    EXPECT_NEAR(vel, 3.27579f, 1e-4f);
    // 300 steps of 0.1 s are thirty times the smoothing time, long enough to settle; the check on
    // each step catches an overshoot that later steps would hide.
    for (int i = 0; i < 300; ++i) {
        x = Mathf::SmoothDamp(x, 10, vel, 1, Mathf::Infinity, 0.1f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    vel = 0;
    EXPECT_LT(Mathf::SmoothDamp(0, 100, vel, 1, 1, 0.1f), 0.2f);  // speed limit

    Vector3 v;
    // Movement along one axis must match the scalar version, so the expected numbers are the same
    // as above.
    Vector3 p = SmoothDamp(Vector3::zero(), {10, 0, 0}, v, 1, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(p.x, 0.17264f, 1e-4f);
    EXPECT_NEAR(v.x, 3.27579f, 1e-4f);
    for (int i = 0; i < 300; ++i) p = SmoothDamp(p, {10, 0, 0}, v, 0.3f, Mathf::Infinity, 0.1f);
    EXPECT_LE(p.x, 10.0f);
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
}

TEST(MathTest, VectorHelpers) {
    // The sign comes from the axis: about up, a turn from forward to the right is positive and to
    // the left negative.
    EXPECT_NEAR(SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-3f);
    EXPECT_NEAR(SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, 1e-3f);
    // Direction and length are blended separately: halfway between lengths 2 and 4 is 3, at 45
    // degrees. A straight blend would be shorter.
    Vector3 half = Slerp(Vector3::forward() * 2, Vector3::right() * 4, 0.5f);
    EXPECT_NEAR(half.magnitude(), 3, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::forward()), 45, 1e-3f);
    // The turn limit is in radians, here 45 degrees, and the last argument limits the change of
    // length: from 1 towards 2 by 0.5 gives 1.5.
    Vector3 turned = RotateTowards(Vector3::forward(), Vector3::right() * 2, kPi / 4, 0.5f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::forward()), 45, 1e-3f);
    EXPECT_NEAR(turned.magnitude(), 1.5f, 1e-4f);
    expectNear(RotateTowards(Vector3::forward(), Vector3::back(), kPi, 0), Vector3::back());
    // The target is 5 units away, so a step of 1 goes a fifth of the way; the step of 10 below
    // stops at the target.
    expectNear(MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
    expectNear(MoveTowards({0, 0, 0}, {3, 4, 0}, 10), {3, 4, 0});
}

TEST(MathTest, HsvToRgb) {
    struct Case {
        float h, s, v;
        Color want;
    };
    // Hue runs from 0 to 1 for a full turn, so 1 is red again like 0. With saturation 0 the hue
    // has no effect and the value alone gives a grey.
    const Case cases[] = {{0, 1, 1, {1, 0, 0}},       {1.0f / 3, 1, 1, {0, 1, 0}}, {2.0f / 3, 1, 1, {0, 0, 1}},
                          {0.5f, 1, 1, {0, 1, 1}},    {1, 1, 1, {1, 0, 0}},        {0.3f, 0, 0.5f, {0.5f, 0.5f, 0.5f}},
                          {1.0f / 6, 1, 0.5f, {0.5f, 0.5f, 0}}};
    for (const auto& c : cases) {
        Color got = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.want.r, 1e-5f) << c.h;
        EXPECT_NEAR(got.g, c.want.g, 1e-5f) << c.h;
        EXPECT_NEAR(got.b, c.want.b, 1e-5f) << c.h;
        EXPECT_EQ(got.a, 1.0f);
    }
}

}  // namespace
