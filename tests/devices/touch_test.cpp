/*
 * Feeds scripted finger lines to the input layer and checks what Input reports after a frame.
 * script().touch accepts or refuses a line at once, but Input is read only after frame() has
 * passed the lines on, so the order is lines, frame(), checks. A finger id names a finger, while
 * GetTouch takes a place in the list.
 */
#include <gtest/gtest.h>

#include "tests/devices/scripted.h"

#include "engine/core/engine.h"
#include "engine/devices/input.h"

using namespace eng;

using test::frame;
using test::script;

TEST(Touch, PhasesFromDownToGone) {
    struct Step {
        const char* phase;   // scripted line before the frame, or null
        float x, y;
        int count;
        TouchPhase expected;
    };
    const Step steps[] = {
        {"down", 100, 50, 1, TouchPhase::Began},
        {nullptr, 0, 0, 1, TouchPhase::Stationary},
        {"move", 130, 50, 1, TouchPhase::Moved},
        {nullptr, 0, 0, 1, TouchPhase::Stationary},
        {"up", 130, 50, 1, TouchPhase::Ended},
        {nullptr, 0, 0, 0, TouchPhase::Canceled},   // gone
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        if (s.phase) {
            ASSERT_TRUE(script().touch(7, s.phase, s.x, s.y));
        }
        frame();
        SCOPED_TRACE(i);
        ASSERT_EQ(Input::touchCount(), s.count);
        // In the last row the list is empty, and index 0 reads back as Canceled.
        EXPECT_EQ(Input::GetTouch(0).phase, s.expected);
    }
}

TEST(Touch, MoveReportsPositionAndDelta) {
    script().touch(1, "down", 100, 50);
    frame();
    script().touch(1, "move", 110, 45);
    // Both moves fall in one frame, so the delta spans them: 130 - 100 = 30 and 40 - 50 = -10.
    script().touch(1, "move", 130, 40);
    frame();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 1);
    EXPECT_EQ(t.position, Vector2(130, 40));
    EXPECT_EQ(t.deltaPosition, Vector2(30, -10));
}

TEST(Touch, TapWithinOneFrameStillBegins) {
    script().touch(2, "down", 5, 5);
    // The up comes in before a frame has shown the down, so Ended has to wait one frame.
    script().touch(2, "up", 5, 5);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Touch, KeepsTheOrderFingersWentDown) {
    script().touch(5, "down", 10, 10);
    script().touch(2, "down", 20, 20);
    frame();
    // Finger 9 joins a frame later and goes to the end; ids play no part in the order.
    script().touch(9, "down", 30, 30);
    frame();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(3).fingerId, -1);    // outside the list
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
}

TEST(Touch, ScriptRefusesLinesThatDoNotFit) {
    EXPECT_FALSE(script().touch(1, "move", 0, 0));     // finger not down
    EXPECT_FALSE(script().touch(1, "up", 0, 0));
    EXPECT_FALSE(script().touch(1, "press", 0, 0));    // no such phase
    EXPECT_FALSE(script().touch(-1, "down", 0, 0));
    EXPECT_TRUE(script().touch(1, "down", 0, 0));
    // No frame() runs in this test: the script itself remembers which fingers its accepted lines
    // left down.
    EXPECT_FALSE(script().touch(1, "down", 0, 0));     // already down
    EXPECT_TRUE(script().touch(1, "up", 0, 0));
    EXPECT_FALSE(script().touch(1, "up", 0, 0));
}
