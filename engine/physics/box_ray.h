// Ray against a box collision object, worked out exactly. Bullet's convex ray tests stop at
// a tolerance that grows with the shape, so on a large ground box the distance wanders by
// centimetres from one cast to the next and the normal now and then comes out pointing
// down. Rays meet boxes through this instead; other shapes stay with Bullet (its triangle
// mesh test is exact).
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <cmath>

namespace eng {

struct BoxRayHit {
    float fraction = 0;  // along from -> to
    btVector3 normal;    // world normal of the face the ray enters
    bool inside = false; // the ray starts inside: fraction 0, normal of the face that looks most against it
};

inline bool IsBoxObject(const btCollisionObject* co) {
    return co->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// Slab test in the box's own frame; false when the segment misses the box.
inline bool RayBox(const btCollisionObject* co, const btVector3& fromWorld, const btVector3& toWorld, BoxRayHit& out) {
    const btTransform& t = co->getWorldTransform();
    btVector3 half = static_cast<const btBoxShape*>(co->getCollisionShape())->getHalfExtentsWithMargin();
    btVector3 from = t.invXform(fromWorld);
    btVector3 dir = t.getBasis().transpose() * (toWorld - fromWorld);
    float enter = 0, exit = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (std::fabs(from[i]) > half[i]) return false;
            continue;
        }
        float a = (-half[i] - from[i]) / dir[i], b = (half[i] - from[i]) / dir[i];
        if (a > b) std::swap(a, b);
        if (a > enter) {
            enter = a;
            axis = i;
        }
        exit = std::min(exit, b);
        if (enter > exit) return false;
    }
    out.inside = axis < 0;
    if (out.inside) {
        axis = 0;
        for (int i = 1; i < 3; ++i)
            if (std::fabs(dir[i]) > std::fabs(dir[axis])) axis = i;
    }
    btVector3 n(0, 0, 0);
    n[axis] = dir[axis] > 0 ? -1 : 1;
    out.fraction = enter;
    out.normal = t.getBasis() * n;
    return true;
}

}  // namespace eng
