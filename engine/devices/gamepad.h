// Game controllers: up to four at once, each in a slot 0 to 3 (the lowest free slot when it
// is plugged in). A connected pad keeps its id while it stays plugged in; a pad that is
// unplugged keeps its object (reading as released and 0) so references held by the game
// stay valid, and plugging it in again makes a new pad with a new id.
//
// The kind comes from SDL's controller type; a pad's name always contains "Xbox" or
// "PlayStation" when its kind is one of those, so tests of the name find it.
// Stick Y is positive up; sticks and triggers read -1..1 and 0..1 after a small dead zone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

enum class GamepadButton {
    Action1,   // bottom face button (A on Xbox, cross on PlayStation)
    Action2,   // right face button
    Action3,   // left face button
    Action4,   // top face button
    LeftBumper,
    RightBumper,
    LeftTrigger,    // the triggers as buttons: down beyond half travel
    RightTrigger,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Menu,           // start / options
    LeftStickButton,
    RightStickButton,
    Count
};

enum class GamepadAxis { LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, RightTrigger, Count };

enum class GamepadKind { Other, Xbox, PlayStation };

class Gamepad {
public:
    int id() const { return id_; }
    int slot() const { return slot_; }
    const std::string& name() const { return name_; }
    GamepadKind kind() const { return kind_; }
    bool connected() const { return connected_; }
    bool isVirtual() const { return virtual_; }

    bool pressed(GamepadButton b) const;    // went down this frame
    bool held(GamepadButton b) const;       // down now
    bool released(GamepadButton b) const;   // went up this frame
    float value(GamepadButton b) const;     // 0 or 1; the trigger's travel for the triggers
    float axis(GamepadAxis a) const;
    Vector2 leftStick() const { return {axis(GamepadAxis::LeftStickX), axis(GamepadAxis::LeftStickY)}; }
    Vector2 rightStick() const { return {axis(GamepadAxis::RightStickX), axis(GamepadAxis::RightStickY)}; }
    bool anyButtonPressed() const;

private:
    friend struct GamepadAccess;
    static constexpr int kButtons = static_cast<int>(GamepadButton::Count);
    static constexpr int kAxes = static_cast<int>(GamepadAxis::Count);
    int id_ = 0;
    int slot_ = -1;
    std::string name_;
    GamepadKind kind_ = GamepadKind::Other;
    bool connected_ = false;
    bool virtual_ = false;
    int sdlInstance_ = -1;
    void* sdlController_ = nullptr;
    bool down_[kButtons] = {};
    int downFrame_[kButtons] = {};
    int upFrame_[kButtons] = {};
    float axes_[kAxes] = {};
};

class Gamepads {
public:
    static constexpr int kSlots = 4;
    // Connected pads, in slot order.
    static int count();
    static Gamepad* at(int index);       // null outside 0..count()-1
    static Gamepad* inSlot(int slot);    // null for an empty slot or one outside 0..3
    static Gamepad* byId(int id);        // also finds unplugged pads; null when never seen

    // Virtual pads, for tests and the headless runner. Connecting takes effect at once;
    // button and axis changes apply at the next frame's start, like real events. Connecting
    // fails (null, one log line) for a slot outside 0..3 or one that holds a pad.
    static Gamepad* ConnectVirtual(int slot, std::string_view name = "Scripted Controller",
                                   GamepadKind kind = GamepadKind::Other);
    static bool DisconnectVirtual(int slot);
    static bool SetVirtualButton(int slot, GamepadButton button, bool down);
    static bool SetVirtualAxis(int slot, GamepadAxis axis, float value);

    // Control names as scripts and bindings write them: "action1".."action4", "leftbumper",
    // "rightbumper", "lefttrigger", "righttrigger", "dpadup", "dpaddown", "dpadleft",
    // "dpadright", "menu", "leftstick", "rightstick"; axes "leftx", "lefty", "rightx",
    // "righty", "lefttrigger", "righttrigger". Matching ignores case.
    static std::optional<GamepadButton> ButtonFromName(std::string_view name);
    static std::optional<GamepadAxis> AxisFromName(std::string_view name);
    static std::string_view ButtonName(GamepadButton button);
    static std::string_view AxisName(GamepadAxis axis);
    // The kind for a name reported by a controller without a known type.
    static GamepadKind KindFromName(std::string_view name);
};

}  // namespace eng
