// Pad, key and action queries: the stick threshold, pressed versus held, keyboard-only
// answers, and the pad slots.
#include <functional>

#include "tests/input/input_fixture.h"

namespace {

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::Gamepads;
using test::InputTest;

// One row of the table: press runs once and is not released, then query is asked after one frame
// and again after a second. True then false means the query answers only in the frame of the
// press; true twice means that it holds or repeats.
struct PressCase {
    const char* what;
    std::function<void()> press;
    std::function<bool(GamepadManager&)> query;
    bool firstFrame, laterFrame;
};

// These helpers stand outside the fixture because the table's lambdas, at namespace scope, cannot
// reach its protected functions. A failed ASSERT returns from the helper only, so the test itself
// goes on to its queries.
void stick(GamepadAxis axis, float value) { ASSERT_TRUE(Gamepads::SetVirtualAxis(0, axis, value)); }
void button(GamepadButton b) { ASSERT_TRUE(Gamepads::SetVirtualButton(0, b, true)); }
void hold(const char* name) { ASSERT_TRUE(eng::GetScriptInput()->key(name, true)); }

// The values -0.76 and -0.74 bracket the stick threshold from both sides, so moving it past either
// one fails a row. The same control can differ by query: the direction pad steps MenuLeft() once,
// but repeats when a player index is given.
const PressCase kPressCases[] = {
    {"stick beyond the threshold moves left every frame", [] { stick(GamepadAxis::LeftStickX, -0.76f); },
     [](GamepadManager& m) { return m.MenuLeft(); }, true, true},
    {"stick inside the threshold does not move", [] { stick(GamepadAxis::LeftStickX, -0.74f); },
     [](GamepadManager& m) { return m.MenuLeft(); }, false, false},
    {"direction pad left steps once", [] { button(GamepadButton::DPadLeft); },
     [](GamepadManager& m) { return m.MenuLeft(); }, true, false},
    {"key A steps left once", [] { hold("a"); }, [](GamepadManager& m) { return m.MenuLeft(); }, true, false},
    {"a player's direction pad left repeats", [] { button(GamepadButton::DPadLeft); },
     [](GamepadManager& m) { return m.MenuLeft(0); }, true, true},
    {"stick up repeats", [] { stick(GamepadAxis::LeftStickY, 0.8f); },
     [](GamepadManager& m) { return m.MenuUp(); }, true, true},
    {"key W repeats up", [] { hold("w"); }, [](GamepadManager& m) { return m.MenuUp(); }, true, true},
    {"up arrow toggles once", [] { hold("up"); }, [](GamepadManager& m) { return m.UpToggle(); }, true, false},
    {"Action1 confirms once", [] { button(GamepadButton::Action1); },
     [](GamepadManager& m) { return m.Confirm(); }, true, false},
    {"Action3 held stays held", [] { button(GamepadButton::Action3); },
     [](GamepadManager& m) { return m.Action3Pressed(); }, true, true},
    {"the turbo action is pressed once", [] { hold("left shift"); },
     [](GamepadManager& m) { return m.TurboBoostWasPressed(); }, true, false},
    {"the power steer action is held", [] { hold("space"); },
     [](GamepadManager& m) { return m.Handbrake(); }, true, true},
    {"the right bumper of player 1 is pressed once", [] { button(GamepadButton::RightBumper); },
     [](GamepadManager& m) { return m.RightBumper(0); }, true, false},
};

TEST_F(InputTest, PressedInItsFrameHeldWhileDown) {
    for (const PressCase& c : kPressCases) {
        SCOPED_TRACE(c.what);
        // The engine is reset for each row, since the row before left its key, button or stick
        // held down.
        GamepadManager* gm = freshManagerWithPad();
        // The press comes before the frame because scripted input is picked up by the next frame
        // that runs.
        c.press();
        frame();
        EXPECT_EQ(c.query(*gm), c.firstFrame);
        frame();
        EXPECT_EQ(c.query(*gm), c.laterFrame);
    }
}

// The two directions keep separate stamps: a press to the right must leave the left one at zero.
TEST_F(InputTest, MenuLeftAndRightStampTheirRepeat) {
    GamepadManager* gm = makeManager();
    key("right", true);
    frame();
    ASSERT_TRUE(gm->MenuRight());
    EXPECT_GT(gm->nextClickRight, 0.0f);
    EXPECT_EQ(gm->nextClickLeft, 0.0f);
}

TEST_F(InputTest, KeyboardOnlyQueriesYieldToAPad) {
    GamepadManager* gm = makeManager();
    key("space", true);
    key("a", true);
    frame();
    // No pad: the keyboard answers, but AnyButton needs a pad even for Space.
    EXPECT_TRUE(gm->KBHandbrake());
    EXPECT_TRUE(gm->KBSteerLeft());
    EXPECT_TRUE(gm->Confirm());
    EXPECT_FALSE(gm->AnyButton());

    // Both keys are still down, so the changed answers below come from the pad's arrival alone.
    ASSERT_NE(Gamepads::ConnectVirtual(0), nullptr);
    frame();
    EXPECT_FALSE(gm->KBHandbrake());
    EXPECT_FALSE(gm->KBSteerLeft());
    // KBHorizontal does not yield to the pad: the held A still gives the full -1.
    EXPECT_EQ(gm->KBHorizontal(), -1.0f);
}

TEST_F(InputTest, UnpluggedPadLeavesItsSlot) {
    GamepadManager* gm = makeManager();
    ASSERT_NE(Gamepads::ConnectVirtual(0, "Xbox Wireless Controller", eng::GamepadKind::Xbox), nullptr);
    eng::Gamepad* second = Gamepads::ConnectVirtual(1);
    ASSERT_NE(second, nullptr);
    // The stick is moved off centre and never brought back, so the zero expected after unplugging
    // can come only from the emptied slot.
    ASSERT_TRUE(Gamepads::SetVirtualAxis(1, GamepadAxis::RightStickX, 0.5f));
    frame();
    EXPECT_EQ(gm->getDeviceCount(), 2);
    EXPECT_EQ(gm->devices[1], second);
    EXPECT_FLOAT_EQ(gm->getShootAimX(1), 0.5f);

    ASSERT_TRUE(Gamepads::DisconnectVirtual(0));
    ASSERT_TRUE(Gamepads::DisconnectVirtual(1));
    frame();
    EXPECT_EQ(gm->getDeviceCount(), 0);
    EXPECT_EQ(gm->inputDevice, nullptr);
    // Each slot must be null once its pad is gone, as a kept pointer would refer to a pad that is
    // no longer connected.
    for (eng::Gamepad* slot : gm->devices) EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(gm->getShootAimX(1), 0.0f);
}

TEST_F(InputTest, PlayerIndexesOutsideTheSlotsAnswerNothing) {
    // Action1 is held and the stick is fully up on every slot, so a false or a zero below comes
    // from the index and not from an idle pad.
    for (int s = 0; s < Gamepads::kSlots; ++s) {
        ASSERT_NE(Gamepads::ConnectVirtual(s), nullptr);
        ASSERT_TRUE(Gamepads::SetVirtualButton(s, GamepadButton::Action1, true));
        ASSERT_TRUE(Gamepads::SetVirtualAxis(s, GamepadAxis::RightStickY, 1));
    }
    GamepadManager* gm = makeManager();
    frame();
    // Index 3 still answers, which makes 4 the first one past the end; -1 tests the other side.
    EXPECT_TRUE(gm->Action1(3));
    for (int index : {-1, 4, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(gm->Action1(index));
        EXPECT_FALSE(gm->LeftBumper(index));
        EXPECT_FALSE(gm->MenuRight(index));
        EXPECT_EQ(gm->getShootAimY(index), 0.0f);
        EXPECT_EQ(gm->slot(index), nullptr);
    }
}

}  // namespace
