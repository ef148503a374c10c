// Axis-aligned boxes and screen rectangles shared by the renderer and the debug GUI.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/types.h"

namespace eng {

// Boxes are the physics layer's Bounds (centre and half size); these add what drawing needs.
inline Bounds BoundsOf(Vector3 center, Vector3 size) { return Bounds{center, size * 0.5f}; }
inline Bounds BoundsMinMax(Vector3 lo, Vector3 hi) { return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
inline void Encapsulate(Bounds& b, const Bounds& o) {
    b = BoundsMinMax(Vector3::Min(b.min(), o.min()), Vector3::Max(b.max(), o.max()));
}
// The world box around a box carried through an affine matrix.
Bounds TransformBounds(const Bounds& b, const Matrix4x4& m);

// A rectangle in pixels or in viewport fractions; x, y is its corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// A set of layers that reads and writes like the plain bit mask it is; scene data may give
// it as a number or as layer names ("InGameUI" or ["Default", "InGameUI"]).
struct LayerBits {
    uint32_t bits = 0xFFFFFFFFu;
    constexpr LayerBits() = default;
    constexpr LayerBits(uint32_t b) : bits(b) {}
    constexpr operator uint32_t() const { return bits; }
    LayerBits& operator&=(uint32_t b) { bits &= b; return *this; }
    LayerBits& operator|=(uint32_t b) { bits |= b; return *this; }
};

}  // namespace eng
