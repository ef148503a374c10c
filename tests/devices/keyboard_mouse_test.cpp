/*
 * Checks the polled state of keys, mouse and virtual buttons, fed by the scripted source. Calls on
 * script() only hand in changes; frame() makes them visible, so the tests send, run a frame and
 * then read. The down and up queries are true for one frame, while the held queries last until the
 * release. Input is static and shared, so tests that go through several cases or need a clean
 * state call Engine::Reset.
 */
#include <gtest/gtest.h>

#include "tests/devices/scripted.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/devices/gamepad.h"
#include "engine/devices/input.h"

using namespace eng;

using test::frame;
using test::script;

TEST(Keyboard, PressedForOneFrameHeldUntilReleased) {
    // script() dereferences this pointer without a check, so a missing source should stop the test
    // here.
    ASSERT_NE(GetScriptInput(), nullptr);
    ASSERT_TRUE(script().key("space", true));
    // Not before the next frame starts.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // An event is sent before the frame only when change is set, and down matters only then. The
    // first row sends nothing, because the press was made before the loop.
    struct Step {
        bool change, down;
        bool held, pressed, released;
    };
    const Step steps[] = {
        {false, false, true, true, false},    // the frame it went down
        {false, false, true, false, false},   // still held
        {true, false, false, false, true},    // let go
        {false, false, false, false, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].change) script().key("space", steps[i].down);
        frame();
        SCOPED_TRACE(i);
        EXPECT_EQ(Input::GetKey(KeyCode::Space), steps[i].held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), steps[i].pressed);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), steps[i].released);
        // The queries by name must agree with those by code, whatever the case of the letters.
        EXPECT_EQ(Input::GetKey("space"), steps[i].held);
        EXPECT_EQ(Input::GetKeyDown("Space"), steps[i].pressed);
    }
}

// Each name has to map to its code and back to the same text. Watch the pairs that look alike:
// return is the main key and enter the keypad's, just as 0 is on the top row and [5] on the
// keypad.
TEST(Keyboard, NamesAndCodesAgree) {
    struct Case {
        const char* name;
        KeyCode code;
    };
    const Case cases[] = {
        {"space", KeyCode::Space},       {"return", KeyCode::Return},      {"escape", KeyCode::Escape},
        {"left", KeyCode::LeftArrow},    {"right", KeyCode::RightArrow},   {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},    {"a", KeyCode::A},                {"z", KeyCode::Z},
        {"0", KeyCode::Alpha0},          {"9", KeyCode::Alpha9},           {"left shift", KeyCode::LeftShift},
        {"right ctrl", KeyCode::RightControl}, {"f1", KeyCode::F1},        {"f12", KeyCode::F12},
        {"enter", KeyCode::KeypadEnter}, {"[5]", KeyCode::Keypad5},        {"backspace", KeyCode::Backspace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyFromName(c.name), c.code);
        EXPECT_EQ(KeyName(c.code), c.name);
    }
    // Lookup ignores case, though KeyName() answers in lower case. An empty name gives None.
    EXPECT_EQ(KeyFromName("LEFT SHIFT"), KeyCode::LeftShift);
    EXPECT_EQ(KeyFromName(""), KeyCode::None);
}

// The unknown name is asked for three times, once by the script and twice by Input, yet only one
// line may be logged; polling every frame would otherwise flood the log.
TEST(Keyboard, UnknownNamesAreRefused) {
    Debug::StartCapture();
    EXPECT_FALSE(script().key("hyperdrive", true));
    EXPECT_FALSE(script().key("", true));
    EXPECT_FALSE(Input::GetKey("hyperdrive"));
    EXPECT_FALSE(Input::GetKeyDown("hyperdrive"));
    EXPECT_EQ(Debug::CountCaptured("hyperdrive"), 1);   // one line, not one per ask
}

// The list keeps the order in which the keys arrived and lasts one frame. With both keys still
// down in the next frame, anyKeyDown() is false and anyKey() true.
TEST(Keyboard, KeysDownThisFrameInArrivalOrder) {
    script().key("d", true);
    script().key("left shift", true);
    frame();
    ASSERT_EQ(Input::keysDownThisFrame().size(), 2u);
    EXPECT_EQ(Input::keysDownThisFrame()[0], KeyCode::D);
    EXPECT_EQ(Input::keysDownThisFrame()[1], KeyCode::LeftShift);
    EXPECT_TRUE(Input::anyKeyDown());
    frame();
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
}

// Mouse buttons can be read as keys too: button 0 is also KeyCode::Mouse0. The script refuses
// button 7, and asking for button -1 answers false instead of failing.
TEST(Mouse, ButtonsPositionAndWheel) {
    script().mouseMove(120, 40);
    EXPECT_TRUE(script().mouseButton(0, true));
    EXPECT_FALSE(script().mouseButton(7, true));
    frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 40, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    script().mouseButton(0, false);
    frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Exactly one of key and pad is set in each row. Several inputs drive the same virtual button, and
// none may set off the other one.
TEST(VirtualButtons, SubmitAndCancel) {
    struct Case {
        const char* key;      // or null for a pad button
        const char* pad;
        const char* button;   // which virtual button it drives
    };
    const Case cases[] = {
        {"return", nullptr, "Submit"}, {"enter", nullptr, "Submit"}, {"space", nullptr, "Submit"},
        {nullptr, "action1", "Submit"}, {"escape", nullptr, "Cancel"}, {nullptr, "action2", "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : c.pad);
        // Keys are never released in this loop, so without the reset an earlier key would keep
        // Submit held and hide a broken row.
        Engine::Reset();
        if (c.key) script().key(c.key, true);
        else ASSERT_TRUE(script().padButton(0, c.pad, true));
        frame();
        // The string_view makes this a comparison of text; two const char pointers would compare
        // addresses.
        const char* other = std::string_view(c.button) == "Submit" ? "Cancel" : "Submit";
        EXPECT_TRUE(Input::GetButtonDown(c.button));
        EXPECT_TRUE(Input::GetButton(c.button));
        EXPECT_FALSE(Input::GetButton(other));
        frame();
        EXPECT_FALSE(Input::GetButtonDown(c.button));
        EXPECT_TRUE(Input::GetButton(c.button));
    }
}

TEST(VirtualButtons, UnknownNameIsFalseWithOneLine) {
    Debug::StartCapture();
    // Space is down, so Submit is active. The unknown name must still read false, and the two
    // queries share one log line.
    script().key("space", true);
    frame();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_EQ(Debug::CountCaptured("Jump"), 1);
}

// A key, a pad and a finger are down at the reset. The frame after it shows that nothing still
// waiting brings them back.
TEST(Devices, ResetLetsEverythingGo) {
    script().key("w", true);
    script().padButton(1, "action1", true);
    script().touch(3, "down", 10, 10);
    frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    Engine::Reset();
    frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Gamepads::count(), 0);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(script().touch(3, "down", 10, 10));   // the scripted finger was forgotten too
}
