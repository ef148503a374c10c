// Collider components: registration with the world and their geometry setters.
#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/physics/shapes.h"
#include "engine/physics/world.h"

namespace eng {

// Components here hold collider geometry and flags, while the physics world holds the registration
// and the Bullet shapes. Enabling or disabling a collider adds it to the world or takes it out,
// and setters store their value first and then call shapeChanged(), which hands the collider to
// the world as changed. Readers that depend on the world's record check that it is registered,
// then let the world catch up before using it. The mesh and terrain setters filter or reject bad
// input before any member is written.
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() { PhysicsWorld::get().colliderEnabled(this); }
void Collider::OnDisable() { PhysicsWorld::get().colliderDisabled(this); }
void Collider::OnDestroy() { PhysicsWorld::get().colliderDisabled(this); }
void Collider::shapeChanged() { PhysicsWorld::get().colliderChanged(this); }

void Collider::setIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setMaterial(const PhysicMaterial& m) {
    material_ = m;
    hasMaterial_ = true;
    shapeChanged();
}

void Collider::clearMaterial() {
    // Only the flag is cleared: material() still returns the old values, so callers must look at
    // hasMaterial() first.
    hasMaterial_ = false;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (phys_ && phys_->registered) {
        // Pending changes can alter which body owns this collider, so the pointer is read only
        // after the flush.
        PhysicsWorld::get().flush();
        return phys_->body;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    if (!phys_ || !phys_->registered) return {};
    PhysicsWorld& w = PhysicsWorld::get();
    w.syncForQueries();
    btVector3 lo, hi;
    if (phys_->object) {
        phys_->object->getCollisionShape()->getAabb(phys_->object->getWorldTransform(), lo, hi);
    } else if (phys_->shape && phys_->body && phys_->body->state() && phys_->body->state()->rb) {
        BodyState& s = *phys_->body->state();
        // The position in the body's collider list doubles as the child index in the compound
        // shape, so both must keep the same order.
        auto it = std::find(s.colliders.begin(), s.colliders.end(), this);
        if (it == s.colliders.end()) return {};
        btTransform child = s.compound->getChildTransform(int(it - s.colliders.begin()));
        phys_->shape->getAabb(s.rb->getWorldTransform() * child, lo, hi);
    } else {
        // Registered but with no usable shape yet: a box of zero size at the object's position.
        Vector3 p = transform()->position();
        return {p, {}};
    }
    Vector3 a = fromBt(lo), b = fromBt(hi);
    // Bounds takes centre and half size: corners (0, 0, 0) and (2, 4, 6) give (1, 2, 3) for both.
    return {(a + b) * 0.5f, (b - a) * 0.5f};
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    Bounds b = bounds();
    if (b.Contains(position)) return position;
    return Vector3::Max(b.min(), Vector3::Min(b.max(), position));
}

void BoxCollider::setCenter(Vector3 c) { center_ = c; shapeChanged(); }
void BoxCollider::setSize(Vector3 s) { size_ = s; shapeChanged(); }
void SphereCollider::setCenter(Vector3 c) { center_ = c; shapeChanged(); }
void SphereCollider::setRadius(float r) {
    // An unchanged radius returns early and spares a shape rebuild.
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}
void CapsuleCollider::setCenter(Vector3 c) { center_ = c; shapeChanged(); }
void CapsuleCollider::setRadius(float r) { radius_ = r; shapeChanged(); }
void CapsuleCollider::setHeight(float h) { height_ = h; shapeChanged(); }
// Out-of-range axes are clamped, so 5 becomes 2 (z) and -1 becomes 0 (x).
void CapsuleCollider::setDirection(int axis) { direction_ = std::clamp(axis, 0, 2); shapeChanged(); }
void MeshCollider::setConvex(bool on) { convex_ = on; shapeChanged(); }

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    std::vector<int> kept;
    kept.reserve(triangles.size());
    int dropped = 0;
    // Only whole triples are read: with 7 indices the last is ignored, and the remainder test
    // below still logs it.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        int n = int(vertices.size());
        bool ok = a >= 0 && b >= 0 && c >= 0 && a < n && b < n && c < n;
        // Indices must pass the range test before they are used to fetch vertices.
        if (ok) {
            Vector3 pa = vertices[a], pb = vertices[b], pc = vertices[c];
            // The cross product's length is twice the area, so legs of 0.01 at a right angle give
            // 1e-8 squared and stay, while legs of 0.0005 give about 6e-14 and go.
            ok = finite(pa) && finite(pb) && finite(pc) && Vector3::Cross(pb - pa, pc - pa).sqrMagnitude() > 1e-12f;
        }
        if (ok) kept.insert(kept.end(), {a, b, c});
        else ++dropped;
    }
    if (dropped || triangles.size() % 3)
        Debug::LogWarning("Physics: mesh collider on ", gameObject() ? gameObject()->name() : std::string("?"),
                          " dropped ", dropped, " bad triangles");
    // Vertices are stored whole, even unused ones, so the kept indices need no renumbering.
    vertices_ = std::move(vertices);
    triangles_ = std::move(kept);
    shapeChanged();
}

bool TerrainCollider::SetHeights(int countX, int countZ, float cellSize, std::vector<float> heights) {
    // The first failed check wins. Counts are tested before being widened to size_t for the
    // product, and !(cellSize > 0) also catches NaN.
    const char* fault = nullptr;
    if (countX < 2 || countZ < 2) fault = "a grid under 2 by 2 points";
    else if (heights.size() != size_t(countX) * size_t(countZ)) fault = "a height count that does not match its grid";
    else if (!(cellSize > 0) || !std::isfinite(cellSize)) fault = "a cell size that is not positive";
    else if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); }))
        fault = "a height that is not a number";
    if (fault) {
        Debug::LogWarning("Physics: terrain collider on ", gameObject() ? gameObject()->name() : std::string("?"), " has ",
                          fault, "; kept as it was");
        return false;
    }
    countX_ = countX;
    countZ_ = countZ;
    cellSize_ = cellSize;
    heights_ = std::move(heights);
    shapeChanged();
    return true;
}

std::pair<float, float> TerrainCollider::heightRange() const {
    // With no heights, minmax_element would return end iterators, which must not be dereferenced.
    if (heights_.empty()) return {0, 0};
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    return {*lo, *hi};
}

}  // namespace eng
