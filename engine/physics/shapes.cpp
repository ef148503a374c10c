/*
 * Turns a collider component into the Bullet shape that stands for it, with the transform's scale
 * already worked into the dimensions. BuildShape fills a PhysicsObject and hands back the offset
 * from ShapeOffset, while ResizeSphere is a shortcut that changes an existing sphere in place.
 * Mesh and terrain shapes only point at their data, so the PhysicsObject keeps that data next to
 * the shape and must hold it as long as the shape lives. Unusable input is reported in the log and
 * either replaced by a small size or refused with false.
 */
#include "engine/physics/shapes.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Compared with dimensions after scaling, so a normal collider on an object scaled to almost
// nothing is caught too.
constexpr float kMinSize = 0.001f;

// Extents need a positive scale; a mirrored object has the same size. Positions use the signed
// scale instead.
Vector3 absScale(const Collider* c) {
    Vector3 s = c->transform()->lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// A size that is zero, negative or not a number becomes the smallest size, with one line.
float saneSize(float v, const Collider* c, const char* what) {
    if (std::isfinite(v) && v >= kMinSize) return v;
    Debug::LogWarning("Physics: ", c->gameObject()->name(), " has a collider ", what, " of ", v,
                      "; using ", kMinSize);
    return kMinSize;
}

}  // namespace

// Where the shape's middle lies from the object's origin, scaled but not rotated. The sign of the
// scale counts: a centre of (1, 0, 0) under a scale of (-2, 1, 1) gives (-2, 0, 0). Meshes get
// zero because their points are scaled into the shape itself.
Vector3 ShapeOffset(const Collider* c) {
    Vector3 s = c->transform()->lossyScale();
    if (auto* b = dynamic_cast<const BoxCollider*>(c)) return Vector3::Scale(b->center(), s);
    if (auto* sp = dynamic_cast<const SphereCollider*>(c)) return Vector3::Scale(sp->center(), s);
    if (auto* cap = dynamic_cast<const CapsuleCollider*>(c)) return Vector3::Scale(cap->center(), s);
    if (auto* t = dynamic_cast<const TerrainCollider*>(c)) {
        // Bullet centres a height field on the middle of its box.
        auto [lo, hi] = t->heightRange();
        // The grid starts at the object's origin, and n points span n - 1 cells: 5 points with
        // cells of 2 are 8 wide, so the middle is at 4.
        Vector3 middle{float(t->countX() - 1) * t->cellSize() * 0.5f, (lo + hi) * 0.5f,
                       float(t->countZ() - 1) * t->cellSize() * 0.5f};
        return Vector3::Scale(middle, s);
    }
    return {};
}

// False means nothing was changed and the shape has to be built the usual way. On success the
// shape object stays the same, so pointers to it remain valid.
bool ResizeSphere(Collider* c, PhysicsObject& p) {
    auto* sp = dynamic_cast<SphereCollider*>(c);
    if (!sp || !p.shape || p.shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
    Vector3 s = absScale(c);
    static_cast<btSphereShape*>(p.shape.get())->setUnscaledRadius(saneSize(sp->radius() * std::max({s.x, s.y, s.z}), c, "radius"));
    return true;
}

bool BuildShape(Collider* c, PhysicsObject& p, Vector3& offset, bool movesWithBody) {
    // The shape goes first because it may still point into the mesh or the heights. After a
    // refusal below, p.shape therefore stays null.
    p.shape.reset();
    p.mesh.reset();
    p.heights.clear();
    Vector3 s = absScale(c);
    offset = ShapeOffset(c);
    if (auto* b = dynamic_cast<BoxCollider*>(c)) {
        Vector3 size = Vector3::Scale(b->size(), s);
        btVector3 half(saneSize(size.x, c, "width") * 0.5f, saneSize(size.y, c, "height") * 0.5f,
                       saneSize(size.z, c, "depth") * 0.5f);
        p.shape = std::make_unique<btBoxShape>(half);
        return true;
    }
    if (auto* sp = dynamic_cast<SphereCollider*>(c)) {
        // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under a scale of
        // (1, 3, 2) becomes 1.5.
        float r = saneSize(sp->radius() * std::max({s.x, s.y, s.z}), c, "radius");
        p.shape = std::make_unique<btSphereShape>(r);
        return true;
    }
    if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
        int axis = std::clamp(cap->direction(), 0, 2);
        float along = s[axis];
        // The radius follows the larger of the two axes across the capsule, found by stepping
        // round from its own axis.
        float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        float r = saneSize(cap->radius() * across, c, "radius");
        // Bullet's height leaves out the two round ends. Height 2 and radius 0.5, stretched 3
        // times along the axis, give 6 - 1 = 5. A capsule shorter than its ends becomes a sphere.
        float h = std::max(0.0f, cap->height() * along - 2 * r);
        if (!std::isfinite(h)) h = 0;
        if (axis == 0) p.shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (axis == 2) p.shape = std::make_unique<btCapsuleShapeZ>(r, h);
        else p.shape = std::make_unique<btCapsuleShape>(r, h);
        return true;
    }
    if (auto* m = dynamic_cast<MeshCollider*>(c)) {
        const auto& v = m->vertices();
        const auto& t = m->triangles();
        // A Bullet triangle mesh is meant for colliders that stay put, so anything that moves with
        // a body falls back to the hull of its points.
        if (m->convex() || movesWithBody) {
            if (!m->convex())
                Debug::LogWarning("Physics: ", c->gameObject()->name(),
                                  " moves with a body, so its mesh collider is used as its convex hull");
            if (v.size() < 4) {
                Debug::LogWarning("Physics: ", c->gameObject()->name(), " has a convex mesh with fewer than 4 points; ignored");
                return false;
            }
            auto hull = std::make_unique<btConvexHullShape>();
            // The false puts off the bounds update, which would otherwise run for each point;
            // recalcLocalAabb then does it once.
            for (const Vector3& q : v) hull->addPoint(toBt(Vector3::Scale(q, c->transform()->lossyScale())), false);
            hull->recalcLocalAabb();
            p.shape = std::move(hull);
            return true;
        }
        if (t.size() < 3) {
            Debug::LogWarning("Physics: ", c->gameObject()->name(), " has a mesh collider without triangles; ignored");
            return false;
        }
        p.mesh = std::make_unique<btTriangleMesh>();
        Vector3 ls = c->transform()->lossyScale();
        // Indices left over after the last full triple are ignored, so 7 indices give 2 triangles.
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            // Both ends are tested, since a negative index can hide beside valid ones. A bad
            // triple costs only that triangle.
            if (std::min({t[i], t[i + 1], t[i + 2]}) < 0 || size_t(std::max({t[i], t[i + 1], t[i + 2]})) >= v.size())
                continue;
            p.mesh->addTriangle(toBt(Vector3::Scale(v[t[i]], ls)), toBt(Vector3::Scale(v[t[i + 1]], ls)),
                                toBt(Vector3::Scale(v[t[i + 2]], ls)));
        }
        if (p.mesh->getNumTriangles() == 0) {
            Debug::LogWarning("Physics: ", c->gameObject()->name(), " has a mesh collider without usable triangles; ignored");
            p.mesh.reset();
            return false;
        }
        // The shape keeps this pointer and does not own the mesh, which is why the mesh lives in
        // p.
        p.shape = std::make_unique<btBvhTriangleMeshShape>(p.mesh.get(), true);
        return true;
    }
    if (auto* t = dynamic_cast<TerrainCollider*>(c)) {
        if (movesWithBody) {
            Debug::LogWarning("Physics: ", c->gameObject()->name(), " has a terrain collider under a body; ignored");
            return false;
        }
        // Two points each way make the smallest grid, a single square. The product is taken in
        // size_t so large counts do not overflow an int.
        if (t->countX() < 2 || t->countZ() < 2 || t->heights().size() != size_t(t->countX()) * size_t(t->countZ())) {
            Debug::LogWarning("Physics: ", c->gameObject()->name(), " has a terrain collider without a usable grid; ignored");
            return false;
        }
        // Bullet reads the heights through a pointer for as long as the shape exists, so it gets
        // p's own copy; later edits to the collider show only after a rebuild.
        p.heights = t->heights();
        auto [lo, hi] = t->heightRange();
        // Flipped quad edges split each square from (x, z) to (x + 1, z + 1).
        auto field = std::make_unique<btHeightfieldTerrainShape>(t->countX(), t->countZ(), p.heights.data(), lo, hi, 1, true);
        // The field is built with a spacing of 1 and raw heights, so cell size and object scale
        // both come in here.
        field->setLocalScaling(btVector3(t->cellSize() * s.x, s.y, t->cellSize() * s.z));
        field->buildAccelerator();
        p.shape = std::move(field);
        return true;
    }
    return false;  // wheels have no shape of their own
}

}  // namespace eng
