// The action set: the default bindings, the save text and its refusals.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/text_mesh.h"
#include "input/RemapName.h"
#include "tests/input/input_fixture.h"

namespace {

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::Gamepads;
using input::Binding;
using Kontrollit::PlayerActions;
using test::InputTest;

// These tests follow the player's bindings from the default set, through the text that Save writes
// and Load reads, to the manager that keeps that text in the settings and the labels that show the
// names. Two helpers flatten a set into one list per action, in action order, so whole sets can be
// compared at once. Load is all or nothing: a refused text leaves the set as it was, and it is the
// manager that then falls back to the defaults.
std::vector<std::vector<std::string>> displayNames(const input::PlayerActionSet& set) {
    std::vector<std::vector<std::string>> out;
    for (const input::PlayerAction* a : set.actions()) {
        out.emplace_back();
        for (const Binding& b : a->bindings()) out.back().push_back(b.displayName());
    }
    return out;
}

// Copies the bindings, so a result taken before a Load can be compared with the set afterwards.
std::vector<std::vector<Binding>> bindingsOf(const input::PlayerActionSet& set) {
    std::vector<std::vector<Binding>> out;
    for (const input::PlayerAction* a : set.actions()) out.push_back(a->bindings());
    return out;
}

TEST(PlayerActions, DefaultSetHasFiveActionsWithAKeyAndAPadControl) {
    auto set = PlayerActions::CreateWithDefaultBindings();
    std::vector<std::string> names;
    for (const input::PlayerAction* a : set->actions()) names.push_back(a->name());
    // The order matters as much as the names, because getBindingName and the labels address an
    // action by its index here.
    EXPECT_EQ(names, (std::vector<std::string>{"Steer Left", "Steer Right", "Brake/Reverse", "Turbo", "Power Steer"}));
    EXPECT_EQ(displayNames(*set), (std::vector<std::vector<std::string>>{{"A", "Left Stick Left"},
                                                                         {"D", "Left Stick Right"},
                                                                         {"S", "Left Trigger"},
                                                                         {"Shift", "Action1"},
                                                                         {"Space", "Action3"}}));
    EXPECT_EQ(PlayerActions().actions()[0]->bindingCount(), 0);   // a plain set has none
}

// One way of pressing something and one way of reading it back. Yes-or-no queries are turned into
// 1 or 0, so a single float comparison serves every row.
struct DefaultCase {
    const char* what;
    std::function<void()> press;
    std::function<float(GamepadManager&)> query;
    float expected;
};

// ASSERT_TRUE needs a function returning void. When it fails it leaves only this helper; the test
// goes on with the failure recorded.
void keyDown(const char* name) { ASSERT_TRUE(eng::GetScriptInput()->key(name, true)); }
void padAxis(GamepadAxis a, float v) { ASSERT_TRUE(Gamepads::SetVirtualAxis(0, a, v)); }
void padButton(GamepadButton b) { ASSERT_TRUE(Gamepads::SetVirtualButton(0, b, true)); }

// Left is negative and right positive.
float steering(GamepadManager& m) { return m.Steering(); }
float brake(GamepadManager& m) { return m.BrakeReverse(); }
float turbo(GamepadManager& m) { return m.TurboBoostWasPressed() ? 1.0f : 0.0f; }
float drift(GamepadManager& m) { return m.Handbrake() ? 1.0f : 0.0f; }

// Steering follows the stick in proportion, so 0.5 gives 0.5, while the brake is on or off: a
// trigger at 0.3 already gives a full 1. The shift binding covers both shift keys. The last row
// makes sure that a neighbouring pad button does nothing.
const DefaultCase kDefaultCases[] = {
    {"A steers left", [] { keyDown("a"); }, steering, -1},
    {"D steers right", [] { keyDown("d"); }, steering, 1},
    {"the left stick steers left", [] { padAxis(GamepadAxis::LeftStickX, -1); }, steering, -1},
    {"half a stick steers half right", [] { padAxis(GamepadAxis::LeftStickX, 0.5f); }, steering, 0.5f},
    {"S brakes", [] { keyDown("s"); }, brake, 1},
    {"a touch of the left trigger brakes", [] { padAxis(GamepadAxis::LeftTrigger, 0.3f); }, brake, 1},
    {"left shift boosts", [] { keyDown("left shift"); }, turbo, 1},
    {"right shift boosts", [] { keyDown("right shift"); }, turbo, 1},
    {"Action1 boosts", [] { padButton(GamepadButton::Action1); }, turbo, 1},
    {"Space drifts", [] { keyDown("space"); }, drift, 1},
    {"Action3 drifts", [] { padButton(GamepadButton::Action3); }, drift, 1},
    {"Action2 does not drift", [] { padButton(GamepadButton::Action2); }, drift, 0},
};

TEST_F(InputTest, FreshInstallDrivesWithTheDefaultBindings) {
    for (const DefaultCase& c : kDefaultCases) {
        SCOPED_TRACE(c.what);
        // No case releases what it pressed, so each one begins with a new manager and pad.
        GamepadManager* gm = freshManagerWithPad();
        c.press();
        frame();
        EXPECT_FLOAT_EQ(c.query(*gm), c.expected);
    }
}

// Every kind of binding, an empty action and a changed order survive the text.
TEST(ActionSetText, SavedTextRoundTrips) {
    auto set = PlayerActions::CreateWithDefaultBindings();
    set->SteerLeft.SetBindings({Binding::Key(eng::KeyCode::J), Binding::Axis(GamepadAxis::RightStickY, -1)});
    // The receiving set starts with the defaults, so an action saved as empty has to clear them,
    // not just be passed over.
    set->BrakeReverse.ClearBindings();
    set->Turbo.SetBindings({Binding::Mod(input::Modifier::Control)});
    // The pad control comes before the key here, the reverse of the defaults, to show that the
    // order is kept.
    set->Handbrake.SetBindings({Binding::Pad(GamepadButton::DPadUp), Binding::Key(eng::KeyCode::Backslash)});
    std::string text = set->Save();

    auto loaded = PlayerActions::CreateWithDefaultBindings();
    std::string error;
    ASSERT_TRUE(loaded->Load(text, &error)) << error;
    EXPECT_EQ(bindingsOf(*loaded), bindingsOf(*set));
    // Saving the loaded set must give the same text again, character for character.
    EXPECT_EQ(loaded->Save(), text);
}

class OddNames : public input::PlayerActionSet {
public:
    OddNames() {
        // The pipe separates fields in the saved text and the backslash starts an escape, so both
        // would break the line if written raw. The second name does the same with line ends.
        CreatePlayerAction("pipe | and \\ back").AddDefaultBinding(Binding::Key(eng::KeyCode::Q));
        CreatePlayerAction("two\nlines\r").AddDefaultBinding(Binding::Pad(GamepadButton::Menu));
    }
};

TEST(ActionSetText, NamesAreEscaped) {
    OddNames set;
    std::string text = set.Save();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);   // the header and one line per action
    OddNames other;
    // Emptied first, so that this action's binding can only have come from the text.
    other.actions()[0]->ClearBindings();
    std::string error;
    ASSERT_TRUE(other.Load(text, &error)) << error;
    EXPECT_EQ(bindingsOf(other), bindingsOf(set));
}

TEST(ActionSetText, BrokenTextIsRefusedWhole) {
    const std::string good = PlayerActions::CreateWithDefaultBindings()->Save();
    // Changes the first occurrence only. `from` must be present in the saved defaults: if it
    // isn't, find returns npos and replace throws, so a change to the default bindings or the text
    // format means changing these cases too.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Each text but the first two is the valid one with a single change. The limit is two bindings
    // per action, so "key s|key x|key y" is one too many.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not a bindings text", "Steer Left|key a\n"},
        {"a later format", replaced("getaway-bindings 1", "getaway-bindings 2")},
        {"an unknown key", replaced("key a", "key banana")},
        {"an unknown pad control", replaced("pad action1", "pad action9")},
        {"an axis without a side", replaced("axis leftx-", "axis leftx")},
        {"a trigger pulled backwards", replaced("axis lefttrigger+", "axis lefttrigger-")},
        {"a mouse button", replaced("key a", "key mouse 0")},
        {"an unknown action", replaced("Steer Left|", "Steer Up|")},
        {"an action given twice", replaced("Steer Right|", "Steer Left|")},
        {"a missing action", replaced("Turbo|mod shift|pad action1\n", "")},
        {"a binding given twice", replaced("key s|axis lefttrigger+", "key s|key s")},
        {"more bindings than allowed", replaced("key s|axis lefttrigger+", "key s|key x|key y")},
        {"a broken escape", replaced("Steer Left", "Steer\\ Left")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = PlayerActions::CreateWithDefaultBindings();
        // K makes the set differ from the defaults. A Load that applied lines as it went would
        // already have put A here before reaching a fault further down, and one that fell back to
        // the defaults would do the same.
        set->SteerLeft.SetBindings({Binding::Key(eng::KeyCode::K)});
        auto before = bindingsOf(*set);
        std::string error;
        EXPECT_FALSE(set->Load(c.text, &error));
        // The caller relies on the message to say why the text was refused.
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(bindingsOf(*set), before);
    }
}

TEST_F(InputTest, StoredBindingsAreLoadedAndACorruptOneFallsBack) {
    auto custom = PlayerActions::CreateWithDefaultBindings();
    custom->Turbo.SetBindings({Binding::Key(eng::KeyCode::T)});
    // Stored before the manager is made, since the manager loads its bindings without being asked.
    eng::PlayerPrefs::SetString("Bindings", custom->Save());
    GamepadManager* gm = makeManager();
    EXPECT_EQ(bindingsOf(*gm->kontrollerit[0]), bindingsOf(*custom));
    EXPECT_EQ(gm->kontrollerit[1]->actions()[3]->bindingCount(), 0);   // player 2 is never loaded

    // The header is valid, so the refusal comes from the line below it, with its unknown key.
    eng::PlayerPrefs::SetString("Bindings", "getaway-bindings 1\nTurbo|key flux\n");
    // Capturing starts after the good load, so the single message expected is the one about the
    // refused text.
    eng::Debug::StartCapture();
    gm->LoadBindings();
    EXPECT_EQ(eng::Debug::Captured().size(), 1u);
    EXPECT_EQ(eng::Debug::CountCaptured("Bindings"), 1);
    // The manager still held the custom turbo key. Unlike a bare Load, which would keep it, the
    // manager goes back to the defaults.
    EXPECT_EQ(bindingsOf(*gm->kontrollerit[0]), bindingsOf(*PlayerActions::CreateWithDefaultBindings()));
}

TEST_F(InputTest, ResetBindingsStoresTheDefaults) {
    GamepadManager* gm = makeManager();
    // Gives the reset something to undo; otherwise the live set would match the defaults anyway.
    gm->kontrollerit[0]->Turbo.ClearBindings();
    gm->ResetBindings();
    std::string defaults = PlayerActions::CreateWithDefaultBindings()->Save();
    EXPECT_EQ(gm->kontrollerit[0]->Save(), defaults);
    // The reset must also reach the settings, or the next start would load the old bindings again.
    EXPECT_EQ(eng::PlayerPrefs::GetString("Bindings"), defaults);
}

TEST_F(InputTest, BindingNamesAreShortened) {
    GamepadManager* gm = makeManager();
    auto& set = *gm->kontrollerit[0];
    // The pad bindings sit on both places of one action, because a name depends on the control and
    // not on its position.
    set.Turbo.SetBindings({Binding::Pad(GamepadButton::RightStickButton), Binding::Pad(GamepadButton::RightBumper)});
    set.Handbrake.SetBindings({Binding::Mod(input::Modifier::Control), Binding::Axis(GamepadAxis::RightStickX, 1)});
    // "Left Stick" is shortened to LS and "Left Trigger" to LT, but both right stick controls come
    // out as "Right Stick". With five actions of two bindings each, action 5 and binding 2 are the
    // first past the end; those and negative indices give "N/A".
    const struct {
        int action, binding;
        const char* name;
    } cases[] = {
        {0, 0, "A"},           {0, 1, "LS Left"},     {1, 1, "LS Right"}, {2, 1, "LT"},
        {3, 0, "Right Stick"}, {3, 1, "RB"},          {4, 0, "Ctrl"},     {4, 1, "Right Stick"},
        {5, 0, "N/A"},         {0, 2, "N/A"},         {-1, 0, "N/A"},     {0, -1, "N/A"},
    };
    for (const auto& c : cases) EXPECT_EQ(gm->getBindingName(c.action, c.binding), c.name) << c.action << c.binding;
}

TEST_F(InputTest, RemapNameLabelShowsTheBindingInCapitals) {
    makeManager();
    // A short name at a small size is enlarged by a fifth, from 0.1 to 0.12. "[LS RIGHT]" is too
    // long for that and keeps its size, and so does a label that is already large at 0.5.
    const struct {
        int action, binding;
        float size, shownSize;
        const char* text;
    } cases[] = {{2, 1, 0.1f, 0.12f, "[LT]"}, {1, 1, 0.1f, 0.1f, "[LS RIGHT]"}, {2, 1, 0.5f, 0.5f, "[LT]"}};
    for (const auto& c : cases) {
        eng::GameObject* go = eng::GameObject::Create("Label");
        // The label stays inactive until its ids and size are set, so it wakes with the values of
        // this case.
        go->SetActive(false);
        auto* label = go->AddComponent<eng::TextMesh>();
        label->characterSize = c.size;
        auto* name = go->AddComponent<RemapName>();
        name->prefix = "[";
        name->suffix = "]";
        name->actionID = c.action;
        name->bindingID = c.binding;
        go->SetActive(true);
        frame();
        EXPECT_EQ(label->text, c.text);
        EXPECT_FLOAT_EQ(label->characterSize, c.shownSize);
    }
}

}  // namespace
