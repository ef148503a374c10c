// The photo-mode camera's inputs: keys and player 1's pad, each from 0 to 1 (or -1 to 1).
#include <algorithm>

#include "engine/devices/input.h"
#include "input/GamepadManager.h"

using eng::GamepadAxis;
using eng::Input;
using eng::KeyCode;

namespace {
float key(KeyCode k) { return Input::GetKey(k) ? 1.0f : 0.0f; }
}  // namespace

float GamepadManager::PhotoModeMoveForward() const {
    return std::max(key(KeyCode::W), std::max(0.0f, padAxis(0, GamepadAxis::LeftStickY)));
}

float GamepadManager::PhotoModeMoveBackward() const {
    return std::max(key(KeyCode::S), std::max(0.0f, -padAxis(0, GamepadAxis::LeftStickY)));
}

float GamepadManager::PhotoModeRotate() const {
    return std::clamp(key(KeyCode::D) - key(KeyCode::A) + padAxis(0, GamepadAxis::LeftStickX), -1.0f, 1.0f);
}

float GamepadManager::PhotoModeVertical() const {
    return std::clamp(key(KeyCode::E) - key(KeyCode::Q) + padAxis(0, GamepadAxis::RightTrigger) -
                          padAxis(0, GamepadAxis::LeftTrigger), -1.0f, 1.0f);
}
