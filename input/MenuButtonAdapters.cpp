/*
 * Polls GamepadManager once per Update and hands the result to a ButtonScriptCS or, in
 * RotateRightStick, to the object's own rotation. The components keep no state between frames, and
 * each skips the frame when the manager or the button it needs is missing.
 */
#include "input/MenuButtonAdapters.h"

#include "engine/core/register.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"
#include "ui/ButtonScriptCS.h"

REGISTER_COMPONENT(GamepadButton) {
    t.field("myButton", &GamepadButton::myButton);
    t.field("myButtonType", &GamepadButton::myButtonType);
}
REGISTER_COMPONENT(GamepadTriggerInput) { t.field("myButton", &GamepadTriggerInput::myButton); }
REGISTER_COMPONENT(AlternativeTurboClick) { t.field("slaveButton", &AlternativeTurboClick::slaveButton); }
REGISTER_COMPONENT(RotateRightStick) { t.field("speed", &RotateRightStick::speed); }

namespace {
// Without an UpgradeManager the answer is false, so its absence does not block the turbo click.
bool popupOpen() {
    const UpgradeManager* um = UpgradeManager::Instance.get();
    return um && um->PopupPhase();
}
}  // namespace

void GamepadButton::Update() {
    const GamepadManager* pads = GamepadManager::Instance.get();
    ButtonScriptCS* button = myButton.get();
    if (!pads || !button) return;
    bool pressed = false;
    if (myButtonType == MyButtonType::Confirm) pressed = pads->Confirm();
    else if (myButtonType == MyButtonType::Cancel) pressed = pads->Cancel();
    if (pressed) button->Click(1);
}

void GamepadTriggerInput::Start() {
    if (!myButton) myButton = GetComponent<ButtonScriptCS>();
}

void GamepadTriggerInput::Update() {
    const GamepadManager* pads = GamepadManager::Instance.get();
    ButtonScriptCS* button = myButton.get();
    if (!pads || !button) return;
    // The right trigger wins when both report in one frame, so an Update makes one step at most.
    if (pads->RightTrigger()) button->OverrideClick(1);
    else if (pads->LeftTrigger()) button->OverrideClick(-1);
}

void AlternativeTurboClick::Update() {
    const GamepadManager* pads = GamepadManager::Instance.get();
    const GameManager* gm = GameManager::Instance.get();
    ButtonScriptCS* button = slaveButton.get();
    // A missing GameManager counts as not paused.
    if (!pads || !button || (gm && gm->isPaused) || popupOpen()) return;
    if (pads->TurboBoostWasPressed()) button->ClickAction(1);
}

void RotateRightStick::Update() {
    const GamepadManager* pads = GamepadManager::Instance.get();
    if (!pads) return;
    // At speed 5 a stick reading of 0.5 turns the object 2.5 degrees this frame, and a negative
    // reading turns it the other way.
    transform()->Rotate(eng::Vector3::up(), speed * pads->HorizontalRightStick());
}
