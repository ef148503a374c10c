/*
 * Reads how strongly a bound control is pressed and translates bindings to display names, to save
 * tokens and back. A binding's control number has a meaning only together with its kind, so these
 * functions branch on the kind before they cast the number or use it as a table index.
 * FromSaveToken reverses saveToken, so the prefixes and names of the two must change together; it
 * also refuses controls that may not be bound.
 */
#include "input/binding.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/log.h"
#include "engine/devices/input.h"

namespace input {
namespace {

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::KeyCode;

struct ModifierKeys {
    std::string_view token, display;
    KeyCode left, right;
};
// Rows follow the order of the Modifier enum: Modifier::Control is stored as 1 and picks row 1.
constexpr std::array<ModifierKeys, 4> kModifiers{{
    {"shift", "Shift", KeyCode::LeftShift, KeyCode::RightShift},
    {"control", "Control", KeyCode::LeftControl, KeyCode::RightControl},
    {"alt", "Alt", KeyCode::LeftAlt, KeyCode::RightAlt},
    {"command", "Command", KeyCode::LeftCommand, KeyCode::RightCommand},
}};

// Indexed by GamepadButton, so the order must match that enum. A name left out still compiles and
// leaves an empty text at the end.
constexpr std::array<std::string_view, static_cast<int>(GamepadButton::Count)> kButtonDisplay{
    "Action1", "Action2", "Action3", "Action4", "Left Bumper", "Right Bumper", "Left Trigger",
    "Right Trigger", "DPad Up", "DPad Down", "DPad Left", "DPad Right", "Menu",
    "Left Stick Button", "Right Stick Button"};

// Display names of the axis halves: [axis][0] pushed the negative way, [axis][1] positive.
constexpr std::array<std::array<std::string_view, 2>, static_cast<int>(GamepadAxis::Count)> kAxisDisplay{{
    {"Left Stick Left", "Left Stick Right"},
    {"Left Stick Down", "Left Stick Up"},
    {"Right Stick Left", "Right Stick Right"},
    {"Right Stick Down", "Right Stick Up"},
    {"", "Left Trigger"},
    {"", "Right Trigger"},
}};

// "left shift" -> "Left Shift": the key names as a player reads them.
std::string capitalised(std::string_view name) {
    std::string out(name);
    bool start = true;
    for (char& c : out) {
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values other than EOF.
        if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return out;
}

}  // namespace

// The range test relies on Mouse0 to Mouse4 being consecutive in KeyCode.
bool IsBindableKey(KeyCode key) { return key != KeyCode::None && !(key >= KeyCode::Mouse0 && key <= KeyCode::Mouse4); }

bool IsTriggerAxis(GamepadAxis axis) { return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger; }

float Binding::value(const eng::Gamepad* pad) const {
    switch (kind) {
    case BindingKind::Key:
        return eng::Input::GetKey(static_cast<KeyCode>(control)) ? 1.0f : 0.0f;
    case BindingKind::Modifier: {
        const ModifierKeys& m = kModifiers[control];
        return eng::Input::GetKey(m.left) || eng::Input::GetKey(m.right) ? 1.0f : 0.0f;
    }
    case BindingKind::PadButton:
        return pad && pad->held(static_cast<GamepadButton>(control)) ? 1.0f : 0.0f;
    case BindingKind::PadAxis:
        // The sign turns the wanted half positive and the clamp drops the other: with sign -1, an
        // axis at -0.8 reads 0.8 and one at 0.8 reads 0.
        return pad ? std::max(0.0f, static_cast<float>(sign) * pad->axis(static_cast<GamepadAxis>(control))) : 0.0f;
    }
    return 0.0f;
}

std::string_view Binding::deviceName() const { return isPad() ? "Gamepad" : "Keyboard"; }

std::string Binding::displayName() const {
    switch (kind) {
    case BindingKind::Key: return capitalised(eng::KeyName(static_cast<KeyCode>(control)));
    case BindingKind::Modifier: return std::string(kModifiers[control].display);
    case BindingKind::PadButton: return std::string(kButtonDisplay[control]);
    case BindingKind::PadAxis: return std::string(kAxisDisplay[control][sign > 0 ? 1 : 0]);
    }
    return "";
}

std::string Binding::saveToken() const {
    switch (kind) {
    case BindingKind::Key: return eng::str("key ", eng::KeyName(static_cast<KeyCode>(control)));
    case BindingKind::Modifier: return eng::str("mod ", kModifiers[control].token);
    case BindingKind::PadButton: return eng::str("pad ", eng::Gamepads::ButtonName(static_cast<GamepadButton>(control)));
    case BindingKind::PadAxis:
        return eng::str("axis ", eng::Gamepads::AxisName(static_cast<GamepadAxis>(control)), sign > 0 ? "+" : "-");
    }
    return "";
}

std::optional<Binding> Binding::FromSaveToken(std::string_view token) {
    // Split at the first space only, so a name may contain spaces: "key left shift" gives "key"
    // and "left shift".
    size_t space = token.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    std::string_view kind = token.substr(0, space), name = token.substr(space + 1);
    if (kind == "key") {
        KeyCode k = eng::KeyFromName(name);
        // None and the mouse buttons are refused here as they are while listening, so a saved text
        // cannot bring them in.
        if (!IsBindableKey(k)) return std::nullopt;
        return Key(k);
    }
    if (kind == "mod") {
        for (size_t i = 0; i < kModifiers.size(); ++i)
            if (kModifiers[i].token == name) return Mod(static_cast<Modifier>(i));
        return std::nullopt;
    }
    if (kind == "pad") {
        auto b = eng::Gamepads::ButtonFromName(name);
        // Count is the end marker, not a button, and would index one past the end of
        // kButtonDisplay.
        if (!b || *b == GamepadButton::Count) return std::nullopt;
        return Pad(*b);
    }
    // At least one character of name and the sign are needed. "axis leftx-" looks up "leftx" and
    // returns its half with sign -1.
    if (kind == "axis" && name.size() >= 2) {
        char s = name.back();
        if (s != '+' && s != '-') return std::nullopt;
        auto a = eng::Gamepads::AxisFromName(name.substr(0, name.size() - 1));
        if (!a || *a == GamepadAxis::Count) return std::nullopt;
        // The negative half of a trigger is not offered while listening and has no display name,
        // so it is refused here too.
        if (s == '-' && IsTriggerAxis(*a)) return std::nullopt;
        return Axis(*a, s == '+' ? 1 : -1);
    }
    return std::nullopt;
}

}  // namespace input
