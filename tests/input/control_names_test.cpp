// The names of buttons shown to the player, chosen by the kind of player 1's device.
#include <gtest/gtest.h>

#include "tests/input/input_fixture.h"

namespace {

using test::InputTest;

// The device kind is read from the pad's name, with exact-case tests.
TEST_F(InputTest, ButtonNamesFollowTheDeviceKind) {
    // The rows pin down the case test: "PLAYSTATION" and "playstation" both give the (X) glyph,
    // while "PlAyStAtIoN" gets the same plain ACTION names as an unknown joystick. A pad called
    // "None" gives the keyboard names, just as no pad does.
    struct Case {
        const char* device;  // null: no pad
        const char* menu0;
        const char* inGame1;
        const char* continueName;
    } cases[] = {
        {nullptr, "<color=#00FF00FF>ENTER</color>", "<color=#00FF00FF>[E]</color>", "[SPACE]"},
        {"Sony PLAYSTATION(R)3", "<color=#0033FFFF>(X)</color>", "<color=#FF3300FF>(O)</color>", "(X)"},
        {"playstation pad", "<color=#0033FFFF>(X)</color>", "<color=#FF3300FF>(O)</color>", "(X)"},
        {"XBOX 360 pad", "<color=#00FF00FF>(A)</color>", "<color=#FF3300FF>(B)</color>", "(A)"},
        {"Xbox Wireless", "<color=#00FF00FF>(A)</color>", "<color=#FF3300FF>(B)</color>", "(A)"},
        {"PlAyStAtIoN", "ACTION1", "ACTION2", "(ACTION1)"},
        {"None", "<color=#00FF00FF>ENTER</color>", "<color=#00FF00FF>[E]</color>", "[SPACE]"},
        {"Generic USB Joystick", "ACTION1", "ACTION2", "(ACTION1)"},
    };
    for (const Case& c : cases) {
        // A clean engine for each row keeps the pad of the row before from answering for this one.
        // The pad is plugged in before the frame runs, so the manager has seen it when the names
        // are asked for.
        eng::Engine::Reset();
        if (c.device) {
            ASSERT_NE(eng::Gamepads::ConnectVirtual(0, c.device), nullptr);
        }
        GamepadManager* pads = makeManager();
        frame();
        const char* what = c.device ? c.device : "no pad";
        EXPECT_EQ(pads->CtrlDependentButtonName(0), c.menu0) << what;
        EXPECT_EQ(pads->CtrlDependentButtonNameInGame(1), c.inGame1) << what;
        EXPECT_EQ(pads->CtrlDependentContinueButtonName(), c.continueName) << what;
        // Index 4 lies past the named buttons 0 to 3 and gives the plain word whatever the device.
        EXPECT_EQ(pads->CtrlDependentButtonName(4), "BUTTON") << what;
    }
}

TEST_F(InputTest, KeyboardNamesInMenusAndInARound) {
    GamepadManager* pads = makeManager();
    frame();
    // The same index means different things in the two tables: 1 is ESC in a menu but [E] in a
    // round. The colour tags are part of the returned string.
    const char* menu[] = {"<color=#00FF00FF>ENTER</color>", "<color=#FF3300FF>ESC</color>", "SPACE", "[E]"};
    const char* round[] = {"<color=#00FF00FF>Left Shift</color>", "<color=#00FF00FF>[E]</color>",
                           "<color=#00FF00FF>SPACE</color>", "<color=#00FF00FF>[Q]</color>"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pads->CtrlDependentButtonName(i), menu[i]) << i;
        EXPECT_EQ(pads->CtrlDependentButtonNameInGame(i), round[i]) << i;
    }
}

}  // namespace
