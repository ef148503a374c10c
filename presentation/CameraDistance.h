// The chase camera's distance from the car is kept within 40 to 90 metres, whatever the
// options or the settings store hold; a value that is not a number falls back to 56.
#pragma once

#include <algorithm>
#include <cmath>

constexpr float kNearestCameraDistance = 40;
constexpr float kFarthestCameraDistance = 90;
constexpr float kDefaultCameraDistance = 56;

inline float ClampCameraDistance(float metres) {
    if (!std::isfinite(metres)) return kDefaultCameraDistance;
    return std::clamp(metres, kNearestCameraDistance, kFarthestCameraDistance);
}
