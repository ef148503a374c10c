// Touch driving: one thumb steers by screen half, two thumbs steer like a wheel's rim and
// brake, a downward swipe pulls the handbrake.
#include <vector>

#include "tests/input/input_fixture.h"

namespace {

using test::InputTest;

struct Point {
    float x, y;
};

struct TouchCase {
    const char* what;
    std::vector<Point> touches;
    float steering;
    float brake;
    bool triangle;
};

// A 1280 x 720 screen: middle line x = 640, middle height y = 360, finger distance 144.
const TouchCase kTouchCases[] = {
    {"one thumb on the middle line steers right", {{640, 100}}, 1, 0, false},
    {"one thumb left of the middle line", {{639, 100}}, -1, 0, false},
    {"two thumbs at one height", {{100, 300}, {1000, 300}}, 0, 1, false},
    {"two thumbs just the finger distance apart", {{100, 300}, {1000, 444}}, 0, 1, false},
    {"two thumbs in the left half", {{100, 100}, {500, 600}}, 0, 1, false},
    {"left thumb low, right thumb high", {{100, 100}, {1000, 600}}, -1, 1, false},
    {"left thumb high, right thumb low", {{100, 600}, {1000, 100}}, 1, 1, false},
    {"right thumb down first", {{1000, 600}, {100, 100}}, -1, 1, false},
    {"a thumb on the middle line", {{640, 100}, {1000, 600}}, 0, 1, false},
    {"both thumbs above the middle height", {{100, 400}, {1000, 700}}, 0, 1, false},
    {"three touches: the first two steer", {{100, 100}, {1000, 600}, {600, 300}}, -1, 1, false},
    {"four touches press the triangle button", {{100, 100}, {1000, 600}, {600, 300}, {700, 200}}, -1, 1, true},
};

TEST_F(InputTest, TouchSteeringBrakeAndTriangle) {
    for (const TouchCase& c : kTouchCases) {
        SCOPED_TRACE(c.what);
        eng::Engine::Reset();
        GamepadManager* gm = makeManager();
        for (size_t i = 0; i < c.touches.size(); ++i)
            ASSERT_TRUE(script().touch(static_cast<int>(i), "down", c.touches[i].x, c.touches[i].y));
        frame();
        EXPECT_EQ(gm->Steering(), c.steering);
        EXPECT_EQ(gm->BrakeReverse(), c.brake);
        // Two or more thumbs always cut the throttle; one never does.
        EXPECT_EQ(gm->Accelerate(), c.touches.size() >= 2 ? 0.0f : 1.0f);
        EXPECT_EQ(gm->TriangleButton(), c.triangle);
    }
}

TEST_F(InputTest, FingerDistanceFollowsScreenHeight) {
    const struct {
        int height, distance;
    } cases[] = {{90, 20}, {101, 20}, {1080, 216}};
    for (const auto& c : cases) {
        eng::Engine::Reset();
        eng::Screen::SetResolution(800, c.height, false);
        EXPECT_EQ(makeManager()->minFingerDistance, c.distance) << c.height;
    }
}

TEST_F(InputTest, SwipeDownPullsHandbrake) {
    GamepadManager* gm = makeManager();
    ASSERT_TRUE(script().touch(0, "down", 300, 500));
    frame();
    EXPECT_FALSE(gm->Handbrake());   // the first frame records where the thumb began
    ASSERT_TRUE(script().touch(0, "move", 300, 356));
    frame();
    EXPECT_FALSE(gm->Handbrake());   // exactly the finger distance is not yet a swipe
    ASSERT_TRUE(script().touch(0, "move", 300, 355));
    frame();
    EXPECT_TRUE(gm->Handbrake());
}

TEST_F(InputTest, NoTouchAndNoSetGivesNothing) {
    GamepadManager* gm = makeManager();
    gm->kontrollerit[0].reset();
    key("a", true);
    key("space", true);
    frame();
    EXPECT_EQ(gm->Steering(), 0.0f);
    EXPECT_FALSE(gm->Handbrake());
    EXPECT_EQ(gm->BrakeReverse(), 0.0f);
    EXPECT_FALSE(gm->TurboBoostWasPressed());
}

}  // namespace
