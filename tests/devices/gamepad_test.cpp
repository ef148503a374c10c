/*
 * Checks the pad registry and the state each pad reports, using virtual pads instead of hardware.
 * Pads arrive either through ConnectVirtual, which acts at once, or through a scripted button or
 * axis line, which plugs in a pad for its slot and shows its state after the next frame(). The
 * registry is shared by all code in the process, so the table tests that plug in pads call
 * Engine::Reset before each case. Pad pointers are kept across an unplug on purpose, since holders
 * may still read them.
 */
#include <gtest/gtest.h>

#include "tests/devices/scripted.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/devices/gamepad.h"

using namespace eng;

using test::frame;
using test::script;

// at() counts the connected pads without gaps while inSlot() goes by the fixed slot: the pad in
// slot 2 is at(1), and slot 1 stays empty.
TEST(Gamepads, HotPlugKeepsSlotsIdsAndObjects) {
    Gamepad* a = Gamepads::ConnectVirtual(0, "Xbox Wireless Controller", GamepadKind::Xbox);
    Gamepad* b = Gamepads::ConnectVirtual(2, "PS4 Controller", GamepadKind::PlayStation);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->id(), b->id());
    EXPECT_EQ(Gamepads::count(), 2);
    EXPECT_EQ(Gamepads::at(0), a);
    EXPECT_EQ(Gamepads::at(1), b);
    EXPECT_EQ(Gamepads::at(2), nullptr);
    EXPECT_EQ(Gamepads::inSlot(1), nullptr);
    EXPECT_EQ(b->slot(), 2);

    // The id is saved before the unplug to show that byId() still finds the old object, and that
    // the pad plugged in later does not reuse it.
    int idA = a->id();
    ASSERT_TRUE(Gamepads::DisconnectVirtual(0));
    EXPECT_EQ(Gamepads::count(), 1);
    EXPECT_EQ(Gamepads::at(0), b);
    EXPECT_FALSE(a->connected());                  // the object stays for holders
    EXPECT_EQ(Gamepads::byId(idA), a);

    // The new pad takes index 0 again and moves the other back to at(1), so the order follows the
    // slots and not the time of connection.
    Gamepad* again = Gamepads::ConnectVirtual(0, "Xbox Wireless Controller", GamepadKind::Xbox);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->id(), idA);                   // a new plug-in is a new pad
    EXPECT_EQ(b->id(), Gamepads::at(1)->id());     // the other pad kept its id
}

TEST(Gamepads, SlotsAreLimitedAndChecked) {
    // Capturing starts before the refused calls, because each of the three must log exactly one
    // line.
    Debug::StartCapture();
    for (int s = 0; s < Gamepads::kSlots; ++s) EXPECT_NE(Gamepads::ConnectVirtual(s), nullptr);
    EXPECT_EQ(Gamepads::ConnectVirtual(1), nullptr);    // taken
    EXPECT_EQ(Gamepads::ConnectVirtual(4), nullptr);    // no fifth slot
    EXPECT_EQ(Gamepads::ConnectVirtual(-1), nullptr);
    EXPECT_EQ(Debug::Captured().size(), 3u);
    EXPECT_EQ(Gamepads::count(), 4);
    EXPECT_FALSE(Gamepads::DisconnectVirtual(7));
}

// Code that looks for a word in the pad's name has to find it. A name without the word, such as
// 8BitDo Pro 2, gains one when the kind is Xbox and stays as it is for Other. Names that already
// carry the word keep their own spelling of it.
TEST(Gamepads, NamesCarryTheirKind) {
    struct Case {
        const char* name;
        GamepadKind kind;
        const char* word;   // what the game's name test looks for
    };
    const Case cases[] = {
        {"PS5 Controller", GamepadKind::PlayStation, "PlayStation"},
        {"Sony PLAYSTATION(R)3 Controller", GamepadKind::PlayStation, "PLAYSTATION"},
        {"Controller (XBOX 360 For Windows)", GamepadKind::Xbox, "XBOX"},
        {"8BitDo Pro 2", GamepadKind::Xbox, "Xbox"},
        {"8BitDo Pro 2", GamepadKind::Other, "8BitDo Pro 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Gamepad* p = Gamepads::ConnectVirtual(0, c.name, c.kind);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind(), c.kind);
        EXPECT_NE(p->name().find(c.word), std::string::npos) << p->name();
        // The kind must also be recoverable from the final name alone.
        EXPECT_EQ(Gamepads::KindFromName(p->name()), c.kind);
    }
}

// A press reads as pressed for one frame and as held until the release, which in turn shows for
// the frame it arrives in.
TEST(Gamepads, ButtonsPressedHeldReleased) {
    ASSERT_TRUE(script().padButton(1, "action3", true));
    frame();
    Gamepad* p = Gamepads::inSlot(1);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVirtual());
    EXPECT_TRUE(p->pressed(GamepadButton::Action3));
    EXPECT_TRUE(p->held(GamepadButton::Action3));
    EXPECT_EQ(p->value(GamepadButton::Action3), 1.0f);
    EXPECT_TRUE(p->anyButtonPressed());
    frame();
    EXPECT_FALSE(p->pressed(GamepadButton::Action3));
    EXPECT_TRUE(p->held(GamepadButton::Action3));
    script().padButton(1, "action3", false);
    frame();
    EXPECT_TRUE(p->released(GamepadButton::Action3));
    EXPECT_FALSE(p->held(GamepadButton::Action3));
    // A tap shorter than a frame is still a press, as it is for keys.
    script().padButton(1, "action1", true);
    script().padButton(1, "action1", false);
    frame();
    EXPECT_TRUE(p->pressed(GamepadButton::Action1));
    EXPECT_TRUE(p->released(GamepadButton::Action1));
    EXPECT_FALSE(p->held(GamepadButton::Action1));
}

TEST(Gamepads, AxesAndTriggers) {
    struct Case {
        const char* axis;
        float in, out;
        bool triggerHeld;
    };
    const Case cases[] = {
        {"leftx", -0.4f, -0.4f, false},   {"lefty", 2.0f, 1.0f, false},
        {"righty", -3.0f, -1.0f, false},  {"lefttrigger", 0.3f, 0.3f, false},
        {"lefttrigger", 0.8f, 0.8f, true}, {"lefttrigger", -1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " " << c.in);
        // Without the reset a trigger held in one case would still be down in the next, and
        // pressed would no longer equal held.
        Engine::Reset();
        ASSERT_TRUE(script().padAxis(0, c.axis, c.in));
        frame();
        Gamepad* p = Gamepads::inSlot(0);
        EXPECT_FLOAT_EQ(p->axis(*Gamepads::AxisFromName(c.axis)), c.out);
        EXPECT_EQ(p->held(GamepadButton::LeftTrigger), c.triggerHeld);
        EXPECT_EQ(p->pressed(GamepadButton::LeftTrigger), c.triggerHeld);
    }
}

// Refused are unknown names, slots outside 0 through 3 and values that are not numbers; NaN
// compares false with everything, so a range limit alone might let it through.
TEST(Gamepads, ScriptRefusesUnknownNamesAndSlots) {
    EXPECT_FALSE(script().padButton(0, "turbo", true));
    EXPECT_FALSE(script().padAxis(0, "throttle", 1));
    EXPECT_FALSE(script().padButton(4, "action1", true));
    EXPECT_FALSE(script().padButton(-1, "action1", true));
    EXPECT_FALSE(script().padAxis(0, "leftx", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(Gamepads::count(), 0);   // a refused line plugs nothing in
    // Walks the whole enumeration up to Count, so a button added without a name that maps back
    // fails here.
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
        auto name = Gamepads::ButtonName(static_cast<GamepadButton>(b));
        EXPECT_EQ(Gamepads::ButtonFromName(name), static_cast<GamepadButton>(b)) << name;
    }
    EXPECT_EQ(Gamepads::ButtonFromName("DPadLeft"), GamepadButton::DPadLeft);
}

// The pad is unplugged with a button down and a stick pushed. Both must return to rest, or a
// holder of the pointer would see them stuck for good.
TEST(Gamepads, UnpluggedPadReadsReleased) {
    script().padButton(0, "menu", true);
    script().padAxis(0, "rightx", 1);
    frame();
    Gamepad* p = Gamepads::inSlot(0);
    ASSERT_TRUE(p->held(GamepadButton::Menu));
    Gamepads::DisconnectVirtual(0);
    frame();
    EXPECT_FALSE(p->held(GamepadButton::Menu));
    EXPECT_FALSE(p->pressed(GamepadButton::Menu));
    EXPECT_EQ(p->axis(GamepadAxis::RightStickX), 0.0f);
}
