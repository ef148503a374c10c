/*
 * Picks a frame's point and spot lights by dropping those that are off, dark or out of view, then
 * keeping the nearest to the eye.
 */
#include "engine/render/light_list.h"

#include <algorithm>

namespace eng::render {

void SelectFrameLights(const std::vector<Light*>& lights, const Frustum& view, Vector3 eye, int limit,
                       std::vector<Light*>& out) {
    out.clear();
    for (Light* l : lights) {
        if (l->type == LightType::Directional || !l->isActiveAndEnabled() || l->intensity <= 0 || l->range <= 0) continue;
        if (view.Sees(LightReach(*l))) out.push_back(l);
    }
    auto nearer = [eye](const Light* a, const Light* b) {
        return (a->transform()->position() - eye).sqrMagnitude() < (b->transform()->position() - eye).sqrMagnitude();
    };
    size_t keep = std::min(out.size(), static_cast<size_t>(std::max(limit, 0)));
    // Only the kept part is ordered: with 100 lights seen and a limit of 64, the other 36 are
    // dropped unsorted.
    std::partial_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(keep), out.end(), nearer);
    out.resize(keep);
}

}  // namespace eng::render
