// Small adapters that turn the pad's buttons and the turbo into clicks of a menu button.
#pragma once

#include "engine/core/gameobject.h"

class ButtonScriptCS;

// Clicks its button on the pad's (or the keys') confirm or cancel.
class GamepadButton : public eng::Component {
public:
    enum class MyButtonType { Confirm = 0, Cancel = 1 };
    eng::Handle<ButtonScriptCS> myButton;
    MyButtonType myButtonType = MyButtonType::Confirm;

    void Update() override;
};

// The triggers (or Q and E) step its button back and forth, past the button's selection guard.
class GamepadTriggerInput : public eng::Component {
public:
    eng::Handle<ButtonScriptCS> myButton;   // the object's own when not set

    void Start() override;
    void Update() override;
};

// The turbo's key clicks its button while the game runs and no pop-up is open.
class AlternativeTurboClick : public eng::Component {
public:
    eng::Handle<ButtonScriptCS> slaveButton;

    void Update() override;
};

// Turns its object about its own up axis with the right stick, `speed` degrees a frame at
// full deflection.
class RotateRightStick : public eng::Component {
public:
    float speed = 5;

    void Update() override;
};
