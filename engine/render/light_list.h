// The local lights (point and spot) a frame lights with: those whose reach a camera sees,
// nearest to the camera first, at most kMaxFrameLights; each draw then takes the first few
// of them that reach its bounds.
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/light.h"

namespace eng::render {

constexpr int kMaxFrameLights = 64;
constexpr int kMaxDrawLights = 8;

// The sphere a local light reaches.
inline Bounds LightReach(const Light& l) {
    float r = l.range;
    return Bounds{l.transform()->position(), Vector3{r, r, r}};
}

// Fills `out` (cleared first) with the enabled local lights that light anything and whose
// reach the frustum sees, nearest to `eye` first, keeping at most `limit`.
void SelectFrameLights(const std::vector<Light*>& lights, const Frustum& view, Vector3 eye, int limit,
                       std::vector<Light*>& out);

}  // namespace eng::render
