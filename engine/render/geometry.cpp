#include "engine/render/geometry.h"

#include <cmath>

namespace eng {

Bounds TransformBounds(const Bounds& b, const Matrix4x4& m) {
    // The new half size is the old one carried through the absolute rotation-scale part.
    Bounds out;
    out.center = m.MultiplyPoint3x4(b.center);
    Vector3 e = b.extents;
    out.extents = {std::fabs(m.m[0][0]) * e.x + std::fabs(m.m[1][0]) * e.y + std::fabs(m.m[2][0]) * e.z,
                   std::fabs(m.m[0][1]) * e.x + std::fabs(m.m[1][1]) * e.y + std::fabs(m.m[2][1]) * e.z,
                   std::fabs(m.m[0][2]) * e.x + std::fabs(m.m[1][2]) * e.y + std::fabs(m.m[2][2]) * e.z};
    return out;
}

}  // namespace eng
