// One control bound to an action: a keyboard key, a modifier on either side of the keyboard,
// a pad button, or one half of a pad axis (a stick pushed one way, a trigger pulled).
//
// Two names per binding: the display name the menus shorten and show ("Left Stick Left",
// "Left Trigger", "Shift") and the save token kept in the settings store ("axis leftx-"),
// which is built from the device layer's own control names so it survives renames of the
// display texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/devices/gamepad.h"
#include "engine/devices/keycode.h"

namespace input {

enum class BindingKind { Key, Modifier, PadButton, PadAxis };

// Keys that count on either side of the keyboard.
enum class Modifier { Shift, Control, Alt, Command };

struct Binding {
    BindingKind kind = BindingKind::Key;
    int control = 0;   // KeyCode, Modifier, GamepadButton or GamepadAxis by kind
    int sign = 1;      // the half of a pad axis: +1 or -1

    static Binding Key(eng::KeyCode key) { return {BindingKind::Key, static_cast<int>(key), 1}; }
    static Binding Mod(Modifier m) { return {BindingKind::Modifier, static_cast<int>(m), 1}; }
    static Binding Pad(eng::GamepadButton b) { return {BindingKind::PadButton, static_cast<int>(b), 1}; }
    static Binding Axis(eng::GamepadAxis a, int sign) {
        return {BindingKind::PadAxis, static_cast<int>(a), sign < 0 ? -1 : 1};
    }

    bool operator==(const Binding& o) const {
        return kind == o.kind && control == o.control && (kind != BindingKind::PadAxis || sign == o.sign);
    }

    bool isPad() const { return kind == BindingKind::PadButton || kind == BindingKind::PadAxis; }
    // 0 to 1: keys and buttons 0 or 1, an axis half its deflection that way. Pad bindings
    // read 0 without a pad.
    float value(const eng::Gamepad* pad) const;
    // "Keyboard" or "Gamepad": the device a binding-added line names.
    std::string_view deviceName() const;
    std::string displayName() const;
    std::string saveToken() const;
    // Null for a token that names no control.
    static std::optional<Binding> FromSaveToken(std::string_view token);
};

// Mouse buttons drive the menus' pointer, so they never become a binding.
bool IsBindableKey(eng::KeyCode key);
// The triggers pull one way only.
bool IsTriggerAxis(eng::GamepadAxis axis);

}  // namespace input
