// Lines for a renderer to draw over the scene: collider outlines, wheel rays and poses.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

class PhysicsDebug {
public:
    // Appends the outlines of every enabled collider and wheel to `out`.
    static void CollectLines(std::vector<DebugLine>& out);
};

}  // namespace eng
