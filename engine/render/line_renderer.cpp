/*
 * Stores a line's points and works out the world box around them. Points stay in the space they
 * were given in; WorldPoint applies the transform only when useWorldSpace is off, and bounds
 * relies on it for both cases.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/render/codecs.h"

namespace eng {

LineRenderer::LineRenderer() {
    kind_ = RendererKind::Line;
    setSharedMaterial(Materials::Get("Line"));
}

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::setPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogWarning("LineRenderer \"", gameObject() ? gameObject()->name() : "", "\": point ", index,
                          " is outside its ", positionCount(), " points");
        return;
    }
    positions[static_cast<size_t>(index)] = p;
}

// Unlike SetPosition, a bad index gives a default vector without a warning.
Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPoint(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    // With no points the box shrinks to the object's own position.
    if (positions.empty()) return BoundsOf(transform()->position(), {});
    Bounds b = BoundsOf(WorldPoint(0), {});
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPoint(i));
    // Half the widest width goes on each side: widths 0.2 and 0.4 with multiplier 2 give 0.8, so
    // the extents grow by 0.4.
    float w = std::max(startWidth, endWidth) * widthMultiplier;
    b.extents += Vector3{w, w, w} * 0.5f;
    return b;
}

REGISTER_COMPONENT(LineRenderer) {
    t.base<Renderer>();
    t.field("positions", &LineRenderer::positions);
    t.field("startWidth", &LineRenderer::startWidth);
    t.field("endWidth", &LineRenderer::endWidth);
    t.field("widthMultiplier", &LineRenderer::widthMultiplier);
    t.field("startColor", &LineRenderer::startColor);
    t.field("endColor", &LineRenderer::endColor);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("loop", &LineRenderer::loop);
}

}  // namespace eng
