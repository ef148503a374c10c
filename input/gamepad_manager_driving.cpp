/*
 * Turns touches and player 1's pad into driving values, with the number of fingers choosing the
 * rule. One finger steers by screen half and can pull the handbrake with a swipe; two or more
 * brake, and the first two of them steer. The throttle is on by default, and BrakeReverse cuts it
 * for Accelerate through the shared isBraking flag. Handbrake also keeps state between calls, the
 * point where the finger landed.
 */
#include <cmath>

#include "engine/render/screen.h"
#include "engine/devices/input.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"

using eng::GamepadAxis;
using eng::Input;

namespace {

// The screen's middle line and middle height, in whole pixels as the touch rules count them.
int middleX() { return eng::Screen::width() / 2; }
int middleY() { return eng::Screen::height() / 2; }

// Two thumbs steer like the rim of a wheel held at its sides: the lower thumb names the side
// to turn to, and the thumbs must sit in diagonally opposite quarters of the screen.
float twoThumbSteering(const eng::Touch& a, const eng::Touch& b, int minFingerDistance) {
    // The height gap must exceed minFingerDistance, so thumbs nearly level give no steering
    // instead of flickering between sides.
    if (std::abs(a.position.y - b.position.y) <= static_cast<float>(minFingerDistance)) return 0;
    float mid = static_cast<float>(middleX());
    const eng::Touch *left, *right;
    // Strict tests on both sides: on a screen 1000 wide, a thumb at exactly x 500 belongs to
    // neither half and the result is 0.
    if (a.position.x < mid && b.position.x > mid) {
        left = &a;
        right = &b;
    } else if (a.position.x > mid && b.position.x < mid) {
        left = &b;
        right = &a;
    } else {
        return 0;
    }
    float midY = static_cast<float>(middleY());
    if (left->position.y < midY && right->position.y > midY) return -1;
    if (left->position.y > midY && right->position.y < midY) return 1;
    return 0;
}

}  // namespace

float GamepadManager::Steering() {
    int touches = Input::touchCount();
    if (touches == 1) return Input::GetTouch(0).position.x < static_cast<float>(middleX()) ? -1.0f : 1.0f;
    if (touches >= 2) return twoThumbSteering(Input::GetTouch(0), Input::GetTouch(1), minFingerDistance);
    return kontrollerit[0] ? kontrollerit[0]->Move.value() : 0.0f;
}

// Full throttle unless braking. A pad brake reaches this method only through isBraking, so it cuts
// the throttle once BrakeReverse has seen it. While the game manager's prohibited is set, the
// brake test is skipped and the flag cleared.
float GamepadManager::Accelerate() {
    GameManager* gm = GameManager::Instance.get();
    bool prohibited = gm && gm->prohibited;
    if (!prohibited && (isBraking || Input::touchCount() >= 2)) return 0;
    isBraking = false;
    return 1;
}

float GamepadManager::BrakeReverse() {
    bool braking = Input::touchCount() >= 2 || (kontrollerit[0] && kontrollerit[0]->BrakeReverse.value() > 0);
    if (!braking) {
        isBraking = false;
        return 0;
    }
    // Runs on every call while the brake is held, so a boost cannot outlast braking.
    if (GameManager* gm = GameManager::Instance.get()) gm->TurboBoost(false);
    isBraking = true;
    return 1;
}

bool GamepadManager::Handbrake() {
    if (Input::touchCount() == 1) {
        eng::Touch t = Input::GetTouch(0);
        if (t.phase == eng::TouchPhase::Began) {
            touchOrigin = t.position;
            return false;
        }
        // The swipe is measured from the stored landing point: with minFingerDistance 50 and a
        // landing at y 400, the handbrake holds below y 350. This needs a call during the Began
        // frame, or the origin is still that of an earlier touch.
        return t.position.y - touchOrigin.y < -static_cast<float>(minFingerDistance);
    }
    return kontrollerit[0] && kontrollerit[0]->Handbrake.isPressed();
}

bool GamepadManager::TurboBoostWasPressed() const { return kontrollerit[0] && kontrollerit[0]->Turbo.wasPressed(); }

bool GamepadManager::Boost() const {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->turboBoost;
}

float GamepadManager::HorizontalRightStick() const { return padAxis(0, GamepadAxis::RightStickX); }
float GamepadManager::VerticalRightStick() const { return padAxis(0, GamepadAxis::RightStickY); }
float GamepadManager::getShootAimX(int playerIndex) const { return padAxis(playerIndex, GamepadAxis::RightStickX); }
float GamepadManager::getShootAimY(int playerIndex) const { return padAxis(playerIndex, GamepadAxis::RightStickY); }

// Four fingers report true on every call while they stay down, whereas Action4 reports the press
// alone.
bool GamepadManager::TriangleButton() const { return Input::touchCount() >= 4 || Action4(); }
