// The one place where the game reads player input. Other components ask it questions from
// their own per-frame code: driving (from the action set or from touches), menu moves and
// buttons, pad buttons, and the number of attached pads. It keeps the attached pads in four
// slots and owns two action sets, player 1's (default bindings plus the saved "Bindings")
// and player 2's (no bindings).
//
// Queries never fail: a missing pad, slot, set or player index gives false or 0.
//
// The work is split by concern: gamepad_manager.cpp (set-up, the pad slots, bindings),
// gamepad_manager_driving.cpp (steering, throttle, brake, touches),
// gamepad_manager_menu.cpp (menu moves, buttons, keyboard-only queries),
// gamepad_manager_photo.cpp (the photo camera's controls) and gamepad_manager_names.cpp (the
// names of bound controls).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/devices/gamepad.h"
#include "input/PlayerActions.h"

class GamepadManager : public eng::Component {
public:
    static constexpr int kSlots = 4;

    static eng::Handle<GamepadManager> Instance;

    eng::Gamepad* inputDevice = nullptr;   // slot 0's pad
    std::array<std::unique_ptr<Kontrollit::PlayerActions>, 2> kontrollerit;
    std::array<eng::Gamepad*, kSlots> devices{};
    float treshold = 0.75f;
    float nextClickLeft = 0;
    float nextClickRight = 0;
    float clickDelay = 0.3f;
    int minFingerDistance = 20;
    bool isBraking = false;
    eng::Vector2 touchOrigin{-1, -1};
    bool p2Shooter = true;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Driving ----
    float Steering();
    float Accelerate();
    float BrakeReverse();
    bool Handbrake();
    bool TurboBoostWasPressed() const;
    bool Boost() const;
    float HorizontalRightStick() const;
    float VerticalRightStick() const;
    float getShootAimX(int playerIndex) const;
    float getShootAimY(int playerIndex) const;
    bool TriangleButton() const;
    int getDeviceCount() const;

    // ---- Menus and buttons ----
    bool MenuUp() const;
    bool MenuDown() const;
    bool MenuLeft();
    bool MenuRight();
    bool MenuLeft(int playerIndex) const;
    bool MenuRight(int playerIndex) const;
    bool UpToggle() const;
    bool DownToggle() const;
    bool LeftToggle() const;
    bool RightToggle() const;
    bool LeftTrigger() const;
    bool RightTrigger() const;
    bool Confirm() const;
    bool Action1() const { return Confirm(); }
    bool Cancel() const;
    bool Action1(int playerIndex) const;
    bool Action2() const;
    bool Action3() const;
    bool Action4() const;
    bool Action3Pressed() const;
    bool Action4Pressed() const;
    bool LeftBumper() const;
    bool RightBumper() const;
    bool LeftBumperIsPressed() const;
    bool RightBumperIsPressed() const;
    bool LeftBumper(int playerIndex) const;
    bool RightBumper(int playerIndex) const;
    bool AnyButton() const;
    bool StartButton() const;
    bool Compass() const;
    bool CompassToggle() const;

    // ---- Keyboard only: false while any pad is attached ----
    bool KBAccel() const;
    bool KBBrake() const;
    bool KBSteerLeft() const;
    bool KBSteerRight() const;
    bool KBHandbrake() const;
    bool KBBoost() const;
    bool KBCompass() const;
    bool KBCompassToggle() const;
    bool KBNudge() const;
    float KBHorizontal() const;   // whatever is attached

    // ---- Photo mode: fixed controls ----
    // Photo mode's free camera: W/S or the left stick forward and back, A/D or the stick
    // sideways, E/Q or the triggers up and down; Escape or the pad's cancel leaves, Backspace
    // or the top face button hides the guide (gamepad_manager_photo.cpp). Each control is a
    // key and a pad control, which the guide names.
    enum class PhotoControl { Forward, Backward, Left, Right, Up, Down, Exit, Guide, Count };
    // The key's (0) or the pad control's (1) name in capitals: "W", "LS LEFT", or for a face
    // button the glyph of player 1's pad; "N/A" for anything else.
    std::string getPhotoControlName(PhotoControl control, int bindingIndex) const;
    float PhotoModeVertical() const;
    float PhotoModeMoveForward() const;
    float PhotoModeMoveBackward() const;
    float PhotoModeRotate() const;
    bool PhotoModeToggle() const { return false; }

    // ---- Other ----
    void setMultiplay(bool on) { p2Shooter = on; }
    bool getMultiplay() const { return p2Shooter; }
    void DebugBindings() const;
    void LoadBindings();
    void SaveBindings();
    void ResetBindings();
    // The short name of binding `bindingIndex` of player 1's action `actionIndex`, at most
    // 11 characters; "N/A" outside the set.
    std::string getBindingName(int actionIndex, int bindingIndex) const;
    // The glyph of face button 0 to 3 for player 1's device (keyboard, PlayStation, Xbox or
    // another pad); "BUTTON" above 3. The in-game form names the keys a round uses.
    std::string CtrlDependentButtonName(int buttonIndex) const;
    std::string CtrlDependentButtonNameInGame(int buttonIndex) const;
    std::string CtrlDependentContinueButtonName() const;

    // The pad in a slot; null for an empty slot or an index outside 0 to 3.
    eng::Gamepad* slot(int playerIndex) const;
    // Player 1's set's action by index 0 to 4; null without the set or outside the list.
    input::PlayerAction* playerAction(int actionIndex) const;

private:
    // A control name with the long words shortened ("Left Trigger" -> "LT").
    static std::string shortControlName(std::string name);
    // The glyph of face button 0 to 3 for player 1's pad, the generic one without a pad.
    std::string padGlyph(int buttonIndex) const;
    float photoValue(PhotoControl control) const;
    // The pad state a query reads, with the guards every query needs.
    bool padPressed(int playerIndex, eng::GamepadButton b) const;
    bool padHeld(int playerIndex, eng::GamepadButton b) const;
    float padAxis(int playerIndex, eng::GamepadAxis a) const;
    void RefreshDevices();
};
