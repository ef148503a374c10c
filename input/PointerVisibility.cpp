/*
 * Decides when the pointer and certain renderers are visible. MouseCursor compares the pointer's
 * position with the previous sample once a second, while MouseHide checks the button and the pad
 * count every frame and touches its renderer only when `hidden` changes. MouseHideMulti shares
 * that Update and replaces just the pad test.
 */
#include "input/PointerVisibility.h"

#include <cmath>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "input/GamepadManager.h"

REGISTER_COMPONENT(MouseCursor) {
    t.field("timer", &MouseCursor::timer);
    t.field("moveTreshold", &MouseCursor::moveTreshold);
    t.op("MouseMovement", &MouseCursor::MouseMovement);
}
REGISTER_COMPONENT(MouseHide) {
    t.field("rendi", &MouseHide::rendi);
    t.field("particleRendi", &MouseHide::particleRendi);
}
REGISTER_COMPONENT(MouseHideMulti) {
    t.field("rendi", &MouseHideMulti::rendi);
    t.field("particleRendi", &MouseHideMulti::particleRendi);
}

void MouseCursor::Start() {
    eng::Cursor::setVisible(false);
    const eng::Vector3 at = eng::Input::mousePosition();
    myMousePosX = at.x;
    myMousePosY = at.y;
    // The string is the op name registered above, so the two must change together.
    InvokeRepeating("MouseMovement", 1, 1);
}

void MouseCursor::MouseMovement() {
    const float now = eng::Time::time();
    // Hiding comes before the movement test, so a move found in this same sample shows the pointer
    // again.
    if (now > lastMove + timer) eng::Cursor::setVisible(false);
    const eng::Vector3 at = eng::Input::mousePosition();
    if (std::fabs(at.x - myMousePosX) > moveTreshold || std::fabs(at.y - myMousePosY) > moveTreshold) {
        lastMove = now;
        eng::Cursor::setVisible(true);
    }
    // Stored on every sample, so slow drift does not add up: 30 pixels a second stays below a
    // threshold of 40.
    myMousePosX = at.x;
    myMousePosY = at.y;
}

void MouseHide::Update() {
    eng::Renderer* r = rendi.get();
    const GamepadManager* pads = GamepadManager::Instance.get();
    if (!r || !pads) return;
    if (eng::Input::GetMouseButton(0) && hidesWith(pads->getDeviceCount())) {
        if (!hidden) r->setEnabled(false);
        hidden = true;
    } else if (hidden) {
        r->setEnabled(true);
        hidden = false;
    }
}
