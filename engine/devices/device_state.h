// The device layer's shared state: the queue of changes collected between frames and the
// tables the queries read. Internal to engine/devices.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/devices/gamepad.h"
#include "engine/devices/input.h"

namespace eng::devices {

struct Event {
    enum Kind { Key, MouseMove, MouseButton, Wheel, TouchDown, TouchMove, TouchUp, TouchCancel, PadButton, PadAxis,
                ReleaseAll };
    Kind kind;
    int code = 0;        // key code, mouse button, finger id, pad button or axis
    int pad = 0;         // pad id for pad events
    bool down = false;
    float x = 0, y = 0;  // position, wheel delta or axis value (x)
};

struct State {
    int frame = 0;   // bumped at each frame's start; stamps compare against it
    bool keyHeld[kKeyCodeCount] = {};
    int keyDownFrame[kKeyCodeCount] = {};
    int keyUpFrame[kKeyCodeCount] = {};
    std::vector<KeyCode> keysDown;
    Vector2 mouse;
    Vector2 wheel;
    std::vector<Touch> touches;
    std::vector<Event> queue;
    std::vector<Event> deferred;   // touch lifts held back so a Began frame is never skipped
    std::vector<Event> work;
    int screenWidth = 0, screenHeight = 0;
};

State& state();
void Queue(const Event& e);
// Applies the collected changes; the device module calls it at each frame's start.
void BeginFrame();
void ResetState();
// Forgets the scripted fingers (part of ResetState).
void ResetScript();

// Pads, for the SDL and script layers.
Gamepad* ConnectPad(int slot, std::string_view name, GamepadKind kind, bool isVirtual, int sdlInstance,
                    void* controller);
void DisconnectPad(Gamepad* pad);
Gamepad* PadBySdlInstance(int instance);
int PadSdlInstance(const Gamepad* pad);
void ApplyPadButton(Gamepad* pad, GamepadButton b, bool down);
void ApplyPadAxis(Gamepad* pad, GamepadAxis a, float value);
void ReleasePads();
void ResetPads();

// Case-insensitive comparison of an ASCII name with a lower-case one.
bool SameName(std::string_view name, std::string_view lower);

}  // namespace eng::devices
