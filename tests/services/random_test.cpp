/*
 * Checks the shared random generator for repeatable runs after seeding, for ranges and for the
 * shapes of its results. Random keeps its state globally, so each test calls InitState first and
 * does not depend on what ran before it. The range tests draw many numbers from a fixed seed,
 * which makes a failure repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/core/random.h"

using eng::Random;

namespace {

TEST(RandomTest, SameSeedSameRun) {
    auto run = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        // Mixes three kinds of draw: the integer arguments pick the whole-number Range, and those
        // with an f the float one.
        for (int i = 0; i < 50; ++i) out.push_back(Random::value() + Random::Range(0, 1000) + Random::Range(-5.f, 5.f));
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_EQ(run(0), run(0));
    EXPECT_NE(run(7), run(8));
}

TEST(RandomTest, FloatsStayInTheirInclusiveRanges) {
    Random::InitState(1);
    // The two start at opposite ends so that the first draw already replaces them. With 200000
    // draws about 200 fall in each outer thousandth, so both ends should be reached.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(-0.4f, 0.4f);
        ASSERT_GE(r, -0.4f);
        ASSERT_LE(r, 0.4f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, IntsAreHalfOpenAndCoverTheRange) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 2}, {1, 7}, {-3, 3}, {0, 1}};
    Random::InitState(2);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // As the upper bound is left out, the number of different values is max minus min; the
        // range from 0 to 1 yields just 0.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
    // An empty or reversed range gives its first argument back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range is 2^32 - 1, too large for a signed 32-bit int, so a plain
    // subtraction would overflow.
    int extreme = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(extreme, INT32_MAX);
}

TEST(RandomTest, PointsAndRotationsHaveTheirShapes) {
    Random::InitState(3);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        eng::Quaternion q = Random::rotation();
        ASSERT_NEAR(eng::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(RandomTest, ColorsComeFromTheirHsvRanges) {
    Random::InitState(4);
    // With each range closed to one value the colour is fixed: hue 0 at full saturation and value
    // is pure red, and alpha defaults to 1.
    eng::Color red = Random::ColorHSV(0, 0, 1, 1, 1, 1);
    EXPECT_EQ(red, eng::Color(1, 0, 0, 1));
    for (int i = 0; i < 1000; ++i) {
        // Bright colours as the sprite animator asks for them.
        eng::Color c = Random::ColorHSV(0, 1, 0.7f, 1, 0.9f, 1, 0.2f, 0.5f);
        // The largest channel is the HSV value, and the spread divided by it is the saturation:
        // 0.95 and 0.19 give 0.8.
        float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
        ASSERT_GE(mx, 0.9f - 1e-6f);
        ASSERT_LE(mx, 1.0f + 1e-6f);
        ASSERT_GE((mx - mn) / mx, 0.7f - 1e-5f);
        ASSERT_GE(c.a, 0.2f);
        ASSERT_LE(c.a, 0.5f);
    }
}

TEST(RandomTest, ShuffleIsARepeatablePermutation) {
    std::vector<int> a(20), b;
    std::iota(a.begin(), a.end(), 0);
    // The copy is taken before the first shuffle, so both start alike and the same seed must order
    // them alike.
    b = a;
    Random::InitState(5);
    Random::Shuffle(a);
    Random::InitState(5);
    Random::Shuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    // Sorting the result must bring back 0 to 19, which shows that no element was lost or doubled.
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(a, expected);
    std::vector<int> empty;
    Random::Shuffle(empty);
}

}  // namespace
