// The game's one seeded pseudo-random stream. Same seed, same run.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Random {
public:
    // The stream starts from a fixed seed, so headless runs repeat; the game seeds it from the
    // clock at start-up.
    static void InitState(uint32_t seed);
    static void InitStateFromClock();
    static float value();                      // [0, 1]
    static float Range(float min, float max);  // inclusive
    static int Range(int min, int max);        // [min, max); min when max <= min
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax, float alphaMin = 1.0f, float alphaMax = 1.0f);
    // Fisher-Yates shuffle on the game's stream.
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            int j = Range(0, i + 1);
            std::swap(items[i], items[j]);
        }
    }
};

}  // namespace eng
