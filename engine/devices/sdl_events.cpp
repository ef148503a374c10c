// SDL's keyboard, mouse, touch and controller events, turned into the device queue.
#include <SDL2/SDL.h>

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/devices/device_state.h"
#include "engine/devices/devices.h"

namespace eng {
namespace {

using devices::Event;

// True from a successful Open until Close. It keeps the subsystem's start and stop paired, since
// SDL counts them.
bool opened = false;

// A window's drawable size, with the factors that turn SDL's window units into those pixels. On a
// high-density display the two differ: 800 units across 1600 pixels gives scaleX 2.
struct Size {
    float w = 0, h = 0;        // drawable pixels
    float scaleX = 1, scaleY = 1;   // window units to pixels
};

// Starts from the size given to SetScreenSize with a scale of 1, and replaces it only when the
// window exists and all its dimensions are positive. That check also prevents a division by zero.
Size windowSize(Uint32 windowId) {
    Size s;
    const auto& st = devices::state();
    s.w = static_cast<float>(st.screenWidth);
    s.h = static_cast<float>(st.screenHeight);
    if (SDL_Window* win = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(win, &w, &h);
        SDL_GetWindowSizeInPixels(win, &pw, &ph);
        if (w > 0 && h > 0 && pw > 0 && ph > 0) {
            s.w = static_cast<float>(pw);
            s.h = static_cast<float>(ph);
            s.scaleX = static_cast<float>(pw) / w;
            s.scaleY = static_cast<float>(ph) / h;
        }
    }
    return s;
}

// Works on SDL's key symbols, which follow the keyboard layout, not the physical position. A key
// found in none of the ranges or the table gives None, and HandleEvent then queues nothing for it.
KeyCode fromSdl(SDL_Keycode k) {
    // Printable keys share their character codes with ours.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9) || k == SDLK_SPACE || k == SDLK_RETURN ||
        k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_TAB || k == SDLK_DELETE || k == SDLK_QUOTE ||
        k == SDLK_COMMA || k == SDLK_MINUS || k == SDLK_PERIOD || k == SDLK_SLASH || k == SDLK_SEMICOLON ||
        k == SDLK_EQUALS || k == SDLK_LEFTBRACKET || k == SDLK_BACKSLASH || k == SDLK_RIGHTBRACKET ||
        k == SDLK_BACKQUOTE)
        return static_cast<KeyCode>(k);
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // SDL numbers keypad 1 to 9 in a row and puts 0 after 9, unlike our codes, so keypad 0 is
    // matched through the table below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    static const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_UP, KeyCode::UpArrow}, {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_RALT, KeyCode::RightAlt}, {SDLK_LGUI, KeyCode::LeftCommand}, {SDLK_RGUI, KeyCode::RightCommand},
        {SDLK_INSERT, KeyCode::Insert}, {SDLK_HOME, KeyCode::Home}, {SDLK_END, KeyCode::End},
        {SDLK_PAGEUP, KeyCode::PageUp}, {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_PERIOD, KeyCode::KeypadPeriod}, {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
        {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply}, {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus}, {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_KP_EQUALS, KeyCode::KeypadEquals}, {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
        {SDLK_CAPSLOCK, KeyCode::CapsLock}, {SDLK_SCROLLLOCK, KeyCode::ScrollLock}, {SDLK_PAUSE, KeyCode::Pause},
        {SDLK_PRINTSCREEN, KeyCode::Print}, {SDLK_MENU, KeyCode::Menu}, {SDLK_CLEAR, KeyCode::Clear},
    };
    for (const auto& [sdl, ours] : table)
        if (sdl == k) return ours;
    return KeyCode::None;
}

// SDL counts middle before right, while the game has right as 1 and middle as 2, so the numbers
// can't be passed through. Unknown buttons give -1, which the caller drops.
int mouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// Buttons with no counterpart here, such as back and guide, give -1 and are dropped by
// HandleEvent.
int padButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(GamepadButton::Action1);
        case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(GamepadButton::Action2);
        case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(GamepadButton::Action3);
        case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(GamepadButton::Action4);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return static_cast<int>(GamepadButton::LeftBumper);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(GamepadButton::RightBumper);
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(GamepadButton::DPadUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(GamepadButton::DPadDown);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(GamepadButton::DPadLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(GamepadButton::DPadRight);
        case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(GamepadButton::Menu);
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return static_cast<int>(GamepadButton::LeftStickButton);
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return static_cast<int>(GamepadButton::RightStickButton);
        default: return -1;
    }
}

// Sticks rest a little off centre; below this share of travel they read 0.
constexpr float kStickDeadZone = 0.15f;

// Writes axis and value only when it returns true. The raw range is lopsided: -32768 / 32767 falls
// just below -1, hence the clamp.
bool padAxis(Uint8 a, Sint16 raw, int& axis, float& value) {
    float v = std::max(-1.0f, raw / 32767.0f);
    // The travel left outside the dead zone is stretched back to 0..1, so a stick leaves the zone
    // smoothly instead of jumping to 0.15. For example, 0.575 becomes (0.575 - 0.15) / 0.85 = 0.5,
    // and full travel still gives 1. The sign is put back last.
    auto stick = [](float s) {
        float m = std::fabs(s);
        return m < kStickDeadZone ? 0.0f : std::copysign((m - kStickDeadZone) / (1 - kStickDeadZone), s);
    };
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: axis = static_cast<int>(GamepadAxis::LeftStickX); value = stick(v); return true;
        // SDL's stick y grows downwards; the negation makes up positive. The right stick does the
        // same.
        case SDL_CONTROLLER_AXIS_LEFTY: axis = static_cast<int>(GamepadAxis::LeftStickY); value = -stick(v); return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: axis = static_cast<int>(GamepadAxis::RightStickX); value = stick(v); return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: axis = static_cast<int>(GamepadAxis::RightStickY); value = -stick(v); return true;
        // Triggers rest at 0 and run to 1 in SDL, so they skip the stick's dead zone.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: axis = static_cast<int>(GamepadAxis::LeftTrigger); value = v; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: axis = static_cast<int>(GamepadAxis::RightTrigger); value = v; return true;
        default: return false;
    }
}

// SDL's own detection wins; the name is consulted only for types not listed here, including
// unknown ones.
GamepadKind kindOf(SDL_GameController* c, std::string_view name) {
    switch (SDL_GameControllerGetType(c)) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return GamepadKind::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return GamepadKind::PlayStation;
        default: return Gamepads::KindFromName(name);
    }
}

// Takes a device index, which SDL may reassign as devices come and go. From here on the pad is
// tracked by its instance id, which stays the same while it is connected.
void padAdded(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Debug::LogWarning("Gamepads: cannot open controller ", deviceIndex, ": ", SDL_GetError());
        return;
    }
    int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (devices::PadBySdlInstance(instance)) {   // already open (added at start and again by an event)
        // Opening an open controller again returns the same handle with its use count raised, so
        // this close gives back only the extra count and the pad keeps working.
        SDL_GameControllerClose(c);
        return;
    }
    const char* raw = SDL_GameControllerName(c);
    // SDL can return null for the name, and a string_view must not be built from null.
    std::string_view name = raw ? raw : "Game Controller";
    int slot = 0;
    while (slot < Gamepads::kSlots && Gamepads::inSlot(slot)) ++slot;
    // The loop above stops at the first free slot, so reaching kSlots means that all are taken.
    // The handle is closed because no Gamepad will hold it.
    if (slot == Gamepads::kSlots) {
        Debug::LogWarning("Gamepads: \"", name, "\" ignored: ", Gamepads::kSlots, " controllers are already in use");
        SDL_GameControllerClose(c);
        return;
    }
    // The open handle now goes with the pad; padRemoved closes it.
    Gamepad* p = devices::ConnectPad(slot, name, kindOf(c, name), false, instance, c);
    Debug::Log("Gamepads: \"", p->name(), "\" connected in slot ", slot);
}

// Takes an instance id, not a device index. A controller that was turned away for lack of a slot
// has no pad, so its removal does nothing.
void padRemoved(int instance) {
    Gamepad* p = devices::PadBySdlInstance(instance);
    if (!p) return;
    if (SDL_GameController* c = SDL_GameControllerFromInstanceID(instance)) SDL_GameControllerClose(c);
    // Logged before DisconnectPad, while p still describes the connected pad and its slot.
    Debug::Log("Gamepads: \"", p->name(), "\" disconnected from slot ", p->slot());
    devices::DisconnectPad(p);
}

// SDL's finger ids are large numbers; the game gets small ones, reused once lifted.
struct Finger {
    SDL_FingerID sdl = 0;
    bool used = false;
};
// The index in this array is the finger id the game sees, so ids run from 0 to 15.
Finger fingers[16];

// Looks through all slots for a known finger before taking a free one. In a single pass, a finger
// in slot 2 could be given slot 0 as well once that was free. Gives -1 for an unknown finger when
// allocate is false, or when all 16 slots are in use.
int fingerId(SDL_FingerID sdl, bool allocate) {
    for (int i = 0; i < 16; ++i)
        if (fingers[i].used && fingers[i].sdl == sdl) return i;
    if (!allocate) return -1;
    for (int i = 0; i < 16; ++i)
        if (!fingers[i].used) {
            fingers[i] = {sdl, true};
            return i;
        }
    return -1;
}

}  // namespace

// A repeated call does nothing. After a failed start the flag stays false, so a later call tries
// again and Close has nothing to undo.
void Devices::Open() {
    if (opened) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning("Gamepads: controller support unavailable: ", SDL_GetError());
        return;
    }
    opened = true;
    // Pads already plugged in also arrive as added events; padAdded ignores the repeat.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) padAdded(i);
}

// Disconnects the real pads while the subsystem is still running, because their handles must be
// closed before it quits. Virtual pads have no SDL device behind them and stay connected.
void Devices::Close() {
    if (!opened) return;
    for (int s = 0; s < Gamepads::kSlots; ++s)
        if (Gamepad* p = Gamepads::inSlot(s); p && !p->isVirtual()) padRemoved(devices::PadSdlInstance(p));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    opened = false;
}

// This size is also what windowSize falls back on when an event's window can't be found.
void Devices::SetScreenSize(int width, int height) {
    devices::state().screenWidth = width;
    devices::state().screenHeight = height;
}

// True means the event was a device event, even if it was dropped and queued nothing. Window
// events return false even when they queue a release. Nothing changes the key, mouse or touch
// state here; those events only join the queue, whereas pads connect and disconnect at once.
bool Devices::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat sends more key-down events while a key is held; only the
            // first one counts as a press.
            if (e.key.repeat) return true;
            KeyCode k = fromSdl(e.key.keysym.sym);
            if (k != KeyCode::None) devices::Queue({Event::Key, static_cast<int>(k), 0, e.type == SDL_KEYDOWN});
            return true;
        }
        case SDL_MOUSEMOTION: {
            Size s = windowSize(e.motion.windowID);
            Event ev{Event::MouseMove};
            ev.x = e.motion.x * s.scaleX;
            // SDL measures y from the top, so it is flipped. In a window 600 pixels high at scale
            // 1, y = 0 becomes 599 and y = 599 becomes 0. The max holds the result at 0 when a
            // drag goes below the window.
            ev.y = std::max(0.0f, s.h - 1 - e.motion.y * s.scaleY);
            devices::Queue(ev);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = mouseButton(e.button.button);
            if (b >= 0) devices::Queue({Event::MouseButton, b, 0, e.type == SDL_MOUSEBUTTONDOWN});
            return true;
        }
        case SDL_MOUSEWHEEL: {
            Event ev{Event::Wheel};
            // With natural scrolling SDL reports the wheel flipped; undoing it keeps positive y
            // away from the user.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            ev.x = e.wheel.preciseX * flip;
            ev.y = e.wheel.preciseY * flip;
            devices::Queue(ev);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim an id. A move or lift of a finger that never got
            // one is dropped on the next line.
            int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            Size s = windowSize(e.tfinger.windowID);
            Event ev{e.type == SDL_FINGERDOWN ? Event::TouchDown
                                              : (e.type == SDL_FINGERUP ? Event::TouchUp : Event::TouchMove),
                     id};
            // SDL gives finger positions as a share of the window from 0 to 1, so they are
            // multiplied by the pixel size and need no unit scale. With a height of 600, y = 0.25
            // lands at 450 from the bottom.
            ev.x = e.tfinger.x * s.w;
            ev.y = (1.0f - e.tfinger.y) * s.h;
            devices::Queue(ev);
            // Released only after the lift is queued under this id; the next finger down may then
            // reuse it.
            if (e.type == SDL_FINGERUP) fingers[id].used = false;
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In an added event "which" is a device index, but in a removed event it is an
            // instance id, as each helper expects.
            padAdded(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Gamepad* p = devices::PadBySdlInstance(e.cbutton.which);
            int b = padButton(e.cbutton.button);
            // The event carries the pad's own id, not SDL's instance id or the slot. Controllers
            // without a pad are ignored.
            if (p && b >= 0) devices::Queue({Event::PadButton, b, p->id(), e.type == SDL_CONTROLLERBUTTONDOWN});
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Gamepad* p = devices::PadBySdlInstance(e.caxis.which);
            int axis = 0;
            float value = 0;
            if (p && padAxis(e.caxis.axis, e.caxis.value, axis, value)) {
                Event ev{Event::PadAxis, axis, p->id()};
                ev.x = value;
                devices::Queue(ev);
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus would stay held for ever.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) devices::Queue({Event::ReleaseAll});
            return false;
        default:
            return false;
    }
}

}  // namespace eng
