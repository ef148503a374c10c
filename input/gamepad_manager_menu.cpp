/*
 * Answers yes-or-no questions about menus, buttons and keyboard driving by merging pad, stick and
 * keys. Each answer is either a level, true as long as the control is held (padHeld, GetKey), or
 * an edge, true for the press (padPressed, GetKeyDown), and callers depend on which one they get.
 * Most methods only read input; player 1's MenuLeft and MenuRight also store click times. The
 * keyboard driving methods share a gate that silences them when a pad is attached, except
 * KBHorizontal.
 */
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "input/GamepadManager.h"

using eng::GamepadAxis;
using eng::GamepadButton;
using eng::Input;
using eng::KeyCode;

namespace {
bool keyHeld(KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); }
// The edge twin of keyHeld: swapping one for the other turns a single menu step into a repeating
// one.
bool keyDown(KeyCode a, KeyCode b) { return Input::GetKeyDown(a) || Input::GetKeyDown(b); }
}  // namespace

// Up and down repeat while held (the menus space the steps out themselves); left and right
// step once per press of the pad or the keys, and repeat only from a held stick.
bool GamepadManager::MenuUp() const {
    // The stick must go strictly past treshold; resting exactly on it does not count. MenuDown
    // tests the same limit with its sign turned, leaving a dead band between the two.
    return padAxis(0, GamepadAxis::LeftStickY) > treshold || padHeld(0, GamepadButton::DPadUp) ||
           keyHeld(KeyCode::UpArrow, KeyCode::W);
}

bool GamepadManager::MenuDown() const {
    return padAxis(0, GamepadAxis::LeftStickY) < -treshold || padHeld(0, GamepadButton::DPadDown) ||
           keyHeld(KeyCode::DownArrow, KeyCode::S);
}

bool GamepadManager::MenuLeft() {
    bool on = padAxis(0, GamepadAxis::LeftStickX) < -treshold || padPressed(0, GamepadButton::DPadLeft) ||
              keyDown(KeyCode::LeftArrow, KeyCode::A);
    if (on) {
        // A step to the left stamps its own next time and clears the one for the right, so a
        // change of direction starts without a wait left over. With clickDelay 0.25, a step at 10
        // s stores 10.25. The returned value does not depend on the stamp: a held stick is true on
        // each call and renews it.
        nextClickLeft = eng::Time::realtimeSinceStartup() + clickDelay;
        nextClickRight = 0;
    }
    return on;
}

bool GamepadManager::MenuRight() {
    bool on = padAxis(0, GamepadAxis::LeftStickX) > treshold || padPressed(0, GamepadButton::DPadRight) ||
              keyDown(KeyCode::RightArrow, KeyCode::D);
    if (on) {
        nextClickRight = eng::Time::realtimeSinceStartup() + clickDelay;
        nextClickLeft = 0;
    }
    return on;
}

// The per-player form reads that player's pad alone: no keys, since the keyboard belongs to no
// player index, and no click times. Its D-pad test is a level, so unlike player 1's form it stays
// true while the D-pad is held.
bool GamepadManager::MenuLeft(int playerIndex) const {
    return padAxis(playerIndex, GamepadAxis::LeftStickX) < -treshold || padHeld(playerIndex, GamepadButton::DPadLeft);
}

bool GamepadManager::MenuRight(int playerIndex) const {
    return padAxis(playerIndex, GamepadAxis::LeftStickX) > treshold || padHeld(playerIndex, GamepadButton::DPadRight);
}

// The four toggles are edges from the D-pad and arrow keys. They leave out the stick and W, A, S,
// D, so those can be used for something else on the same screen.
bool GamepadManager::UpToggle() const { return padPressed(0, GamepadButton::DPadUp) || Input::GetKeyDown(KeyCode::UpArrow); }
bool GamepadManager::DownToggle() const {
    return padPressed(0, GamepadButton::DPadDown) || Input::GetKeyDown(KeyCode::DownArrow);
}
bool GamepadManager::LeftToggle() const {
    return padPressed(0, GamepadButton::DPadLeft) || Input::GetKeyDown(KeyCode::LeftArrow);
}
bool GamepadManager::RightToggle() const {
    return padPressed(0, GamepadButton::DPadRight) || Input::GetKeyDown(KeyCode::RightArrow);
}

bool GamepadManager::LeftTrigger() const {
    return padPressed(0, GamepadButton::LeftTrigger) || Input::GetKeyDown(KeyCode::Q);
}
bool GamepadManager::RightTrigger() const {
    return padPressed(0, GamepadButton::RightTrigger) || Input::GetKeyDown(KeyCode::E);
}

bool GamepadManager::Confirm() const {
    return padPressed(0, GamepadButton::Action1) || keyDown(KeyCode::Space, KeyCode::Return) ||
           Input::GetButtonDown("Submit");
}

// Action2 also drives Compass and CompassToggle, so one press answers all three; the caller
// decides by context which of them to ask.
bool GamepadManager::Cancel() const {
    return padPressed(0, GamepadButton::Action2) || Input::GetKeyDown(KeyCode::Escape) ||
           Input::GetButtonDown("Cancel");
}

bool GamepadManager::Action1(int playerIndex) const { return padPressed(playerIndex, GamepadButton::Action1); }
bool GamepadManager::Action2() const { return padPressed(0, GamepadButton::Action2); }
bool GamepadManager::Action3() const { return padPressed(0, GamepadButton::Action3); }
bool GamepadManager::Action4() const { return padPressed(0, GamepadButton::Action4); }
// Despite the names, Action3Pressed and Action4Pressed are levels, while Action3 and Action4 are
// the edges.
bool GamepadManager::Action3Pressed() const { return padHeld(0, GamepadButton::Action3); }
bool GamepadManager::Action4Pressed() const { return padHeld(0, GamepadButton::Action4); }
bool GamepadManager::LeftBumper() const { return padPressed(0, GamepadButton::LeftBumper); }
bool GamepadManager::RightBumper() const { return padPressed(0, GamepadButton::RightBumper); }
bool GamepadManager::LeftBumperIsPressed() const { return padHeld(0, GamepadButton::LeftBumper); }
bool GamepadManager::RightBumperIsPressed() const { return padHeld(0, GamepadButton::RightBumper); }
bool GamepadManager::LeftBumper(int playerIndex) const { return padPressed(playerIndex, GamepadButton::LeftBumper); }
bool GamepadManager::RightBumper(int playerIndex) const { return padPressed(playerIndex, GamepadButton::RightBumper); }

bool GamepadManager::AnyButton() const {
    // Without a device the answer is false even for Space or Return. With one, those keys do
    // count, because Confirm reads them too.
    if (!inputDevice) return false;
    return Confirm() || Action2() || Action3() || Action4();
}

bool GamepadManager::StartButton() const { return padPressed(0, GamepadButton::Menu); }
bool GamepadManager::Compass() const { return padHeld(0, GamepadButton::Action2); }
bool GamepadManager::CompassToggle() const { return padPressed(0, GamepadButton::Action2); }

namespace {
// The keyboard drives the car only while no pad is attached.
bool keyboardOnly(const GamepadManager& m) { return m.getDeviceCount() <= 0; }
}  // namespace

// Levels, except KBCompassToggle, which is the edge of the same E key as KBCompass. E and Q are
// also read by RightTrigger and LeftTrigger, which have no keyboard gate.
bool GamepadManager::KBAccel() const { return keyboardOnly(*this) && Input::GetKey(KeyCode::W); }
bool GamepadManager::KBBrake() const { return keyboardOnly(*this) && Input::GetKey(KeyCode::S); }
bool GamepadManager::KBSteerLeft() const { return keyboardOnly(*this) && Input::GetKey(KeyCode::A); }
bool GamepadManager::KBSteerRight() const { return keyboardOnly(*this) && Input::GetKey(KeyCode::D); }
bool GamepadManager::KBHandbrake() const { return keyboardOnly(*this) && Input::GetKey(KeyCode::Space); }
bool GamepadManager::KBBoost() const { return keyboardOnly(*this) && Input::GetKey(KeyCode::LeftShift); }
bool GamepadManager::KBCompass() const { return keyboardOnly(*this) && Input::GetKey(KeyCode::E); }
bool GamepadManager::KBCompassToggle() const { return keyboardOnly(*this) && Input::GetKeyDown(KeyCode::E); }
bool GamepadManager::KBNudge() const { return keyboardOnly(*this) && Input::GetKey(KeyCode::Q); }

// Not gated by the device count, so A and D work here beside a pad. A is tested first and wins
// when both are held.
float GamepadManager::KBHorizontal() const {
    if (Input::GetKey(KeyCode::A)) return -1;
    if (Input::GetKey(KeyCode::D)) return 1;
    return 0;
}
