// Ray casts, shape casts and overlaps through Bullet's broadphase.
#include "engine/physics/queries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/physics/box_ray.h"
#include "engine/physics/world.h"

namespace eng {

namespace {

constexpr float kFarthest = 20000.0f;  // "infinite" rays stop here

// Filters in two stages: proxyOk rejects a whole collision object cheaply before the exact test,
// and colliderOk judges the single collider that was hit. Both are needed because a compound
// object can hold colliders of different layers and kinds.
struct QueryFilter {
    uint32_t mask = Physics::DefaultRaycastLayers;
    bool triggers = true;
    // Borrowed from the caller, so the list must outlive the cast. Null means nothing is left out.
    const std::vector<std::pair<const btCollisionObject*, Collider*>>* startInside = nullptr;

    bool proxyOk(const btCollisionObject* co) const {
        auto* info = static_cast<const ProxyInfo*>(co->getUserPointer());
        // The object passes if its layers share a bit with the mask; one without ProxyInfo is
        // never hit.
        if (!info || !(info->layers & mask)) return false;
        return triggers || !info->trigger;
    }
    bool colliderOk(const btCollisionObject* co, const Collider* c) const {
        if (!c || !(LayerMask::Bit(c->gameObject()->layer()) & mask)) return false;
        if (!triggers && c->isTrigger()) return false;
        // The object and the collider must both match an entry for the hit to be dropped.
        if (startInside)
            for (auto& [o, col] : *startInside)
                if (o == co && col == c) return false;
        return true;
    }
};

bool resolveTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return PhysicsWorld::get().queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

// Rejects unusable input and normalises the rest in place, so that distances are in world units
// whatever the length of dir: (0, 0, 4) with distance 10 becomes (0, 0, 1) and still 10. An
// infinite distance is allowed and comes down to kFarthest, while NaN, a negative distance or a
// direction shorter than about 1e-6 fails.
bool saneRay(Vector3 origin, Vector3& dir, float& maxDistance) {
    if (!finite(origin) || !finite(dir) || dir.sqrMagnitude() < 1e-12f || std::isnan(maxDistance) || maxDistance < 0)
        return false;
    dir = dir.normalized();
    maxDistance = std::min(maxDistance, kFarthest);
    return true;
}

// The transform is the rigid body's if there is one, so a hit on a child collider reports the
// body's transform, with the child still in `collider`.
void fillHit(RaycastHit& hit, Collider* c, Vector3 point, Vector3 normal, float distance) {
    hit.collider = c;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.rigidbody = c->physicsObject() ? c->physicsObject()->body : nullptr;
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
}

// -1 stands for "no part given", the same value the box paths pass to colliderOf.
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Collects ray hits in one of two ways. With `all` off, items holds at most the nearest hit; with
// it on, one hit per collider, in the order met. Set the filter, rayFrom and rayTo before the
// cast, since needsCollision uses them.
struct RayHits final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    bool all = false;
    struct Item {
        float fraction;
        Collider* collider;
        Vector3 normal;
    };
    std::vector<Item>& items;
    // Both faces of mesh triangles count: level meshes may come in either winding.
    explicit RayHits(std::vector<Item>& out) : items(out) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // closer distances to spheres and hulls
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Checked before the box test too, because boxes never reach Bullet's own narrow test.
        if (!filter.proxyOk(co)) return false;
        if (!IsBoxObject(co)) return true;
        // Boxes are met exactly (box_ray.h); Bullet asks this on this very callback.
        BoxRayHit box;
        // The cast away from const is needed because Bullet declares this hook const while a box
        // hit has to be recorded here. A ray that starts inside the box does not hit it, in line
        // with the rule in `add`.
        if (RayBox(co, rayFrom, rayTo, box) && !box.inside)
            const_cast<RayHits*>(this)->add(co, PhysicsWorld::get().colliderOf(co, -1), box.fraction, box.normal);
        // The box is dealt with, hit or not; returning true would have Bullet test it a second
        // time.
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const btCollisionObject* co = r.m_collisionObject;
        // Bullet gives some normals in the object's space; those are turned by its rotation.
        btVector3 n = normalInWorld ? r.m_hitNormalLocal : co->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return add(co, PhysicsWorld::get().colliderOf(co, childOf(r.m_localShapeInfo)), float(r.m_hitFraction), n);
    }
    btVector3 rayFrom, rayTo;  // the cast, for the boxes met in needsCollision

private:
    // The returned fraction is how far Bullet still has to look. In `all` mode it is never
    // lowered, so that a near hit does not hide the ones behind it.
    float add(const btCollisionObject* co, Collider* c, float fraction, const btVector3& n) {
        // A ray that starts inside a convex shape reports it at zero distance: skip it.
        if (fraction <= 0 || !filter.colliderOk(co, c)) return m_closestHitFraction;
        if (all) {
            // A collider can be hit more than once, such as a mesh by several of its triangles;
            // its nearest hit is kept.
            for (Item& it : items)
                if (it.collider == c) {
                    if (fraction < it.fraction) it = {fraction, c, fromBt(n)};
                    return m_closestHitFraction;
                }
            items.push_back({fraction, c, fromBt(n)});
            m_collisionObject = co;
            return m_closestHitFraction;
        }
        // Box hits come straight from needsCollision, so the comparison has to be made here and
        // not left to Bullet.
        if (fraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = fraction;
        m_collisionObject = co;
        items.clear();
        items.push_back({fraction, c, fromBt(n)});
        return fraction;
    }
};

// One list shared by the ray casts, which saves an allocation per cast. The next call clears it,
// so results must be copied out first and two casts may not overlap in time.
std::vector<RayHits::Item>& scratchItems() {
    static std::vector<RayHits::Item> v;
    v.clear();
    return v;
}

// Common path of the ray casts: checks the input, syncs the world, casts, sorts, then writes up to
// maxOut hits. Returns the number written, 0 for bad input.
int castRay(Vector3 origin, Vector3 dir, float maxDistance, uint32_t mask, QueryTriggerInteraction q, bool all,
            RaycastHit* out, int maxOut) {
    if (!saneRay(origin, dir, maxDistance) || maxOut <= 0) return 0;
    PhysicsWorld& w = PhysicsWorld::get();
    w.syncForQueries();
    auto& items = scratchItems();
    RayHits cb(items);
    cb.filter.mask = mask;
    cb.filter.triggers = resolveTriggers(q);
    cb.all = all;
    btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    // The same end points as the cast itself, so that box fractions and Bullet's fractions can be
    // compared.
    cb.rayFrom = from;
    cb.rayTo = to;
    w.rayTest(from, to, cb);
    // Hits arrive in the order the objects are met. Sorting before the cut to maxOut makes sure
    // the nearest ones survive.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    int n = std::min(int(items.size()), maxOut);
    for (int i = 0; i < n; ++i) {
        // A fraction of 0.25 on a 40 unit ray is a hit at distance 10.
        float d = items[i].fraction * maxDistance;
        fillHit(out[i], items[i].collider, origin + dir * d, items[i].normal, d);
    }
    return n;
}

// Colliders overlapping a shape at a pose.
struct OverlapHits final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<std::pair<const btCollisionObject*, Collider*>>& found;
    explicit OverlapHits(std::vector<std::pair<const btCollisionObject*, Collider*>>& out) : found(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.proxyOk(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are close but still apart; a positive distance is such a
        // gap.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the probe as either side, so the other side and its child index are
        // picked by comparing with it.
        bool zeroIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObject* co = zeroIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        int child = zeroIsProbe ? index1 : index0;
        Collider* c = PhysicsWorld::get().colliderOf(co, child);
        if (!filter.colliderOk(co, c)) return 0;
        // A collider usually gives several contact points but is listed once.
        for (auto& f : found)
            if (f.second == c) return 0;
        found.emplace_back(co, c);
        return 0;
    }
};

using Found = std::vector<std::pair<const btCollisionObject*, Collider*>>;

// Adds to `out` without clearing it. The shape is borrowed, and the probe is a local object that
// is never added to the world.
void overlap(btCollisionShape* shape, const btTransform& pose, uint32_t mask, bool triggers, Found& out) {
    PhysicsWorld& w = PhysicsWorld::get();
    w.syncForQueries();
    btCollisionObject probe;
    probe.setCollisionShape(shape);
    probe.setWorldTransform(pose);
    OverlapHits cb(out);
    cb.filter.mask = mask;
    cb.filter.triggers = triggers;
    cb.probe = &probe;
    w.world()->contactTest(&probe, cb);
}

struct SweepHit final : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    Collider* collider = nullptr;
    Vector3 normal, point;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.proxyOk(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btCollisionObject* co = r.m_hitCollisionObject;
        Collider* c = PhysicsWorld::get().colliderOf(co, childOf(r.m_localShapeInfo));
        // Dropping a hit returns the old fraction, so the sweep goes on and can still find
        // something behind the dropped collider.
        if (r.m_hitFraction <= 0 || !filter.colliderOk(co, c)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal : co->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        normal = fromBt(n);
        // Bullet gives this point in world space in spite of its name, so unlike the normal it
        // needs no turning.
        point = fromBt(r.m_hitPointLocal);
        return r.m_hitFraction;
    }
};

// Sphere overlaps go by hand for the common shapes (boxes, spheres, capsules): Bullet's
// contact test builds full contact manifolds, several times slower.
struct AabbHits final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& out;
    explicit AabbHits(std::vector<const btCollisionObject*>& o) : out(o) {}
    // Returning true keeps the search going. These are candidates by bounding box, still to be
    // filtered and tested.
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// 1 overlapping, 0 apart, -1 a shape this does not know.
int sphereTouches(const btCollisionShape* shape, const btTransform& pose, const btVector3& centre, float r) {
    // Works in the shape's own space, where box and capsule lie along the axes. Each case then
    // compares squared distances, which spares a square root.
    btVector3 p = pose.invXform(centre);
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            // Clamping gives the point of the box nearest to the centre. With half extents of 1
            // and the centre at (3, 0, 0) that is (1, 0, 0), squared distance 4: a radius of 2
            // touches, 1.5 does not. A centre inside clamps to itself and gives 0.
            btVector3 q(btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()), btClamped(p.z(), -h.z(), h.z()));
            return (p - q).length2() <= r * r;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float R = float(static_cast<const btSphereShape*>(shape)->getRadius()) + r;
            return p.length2() <= R * R;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* cap = static_cast<const btCapsuleShape*>(shape);
            int axis = cap->getUpAxis();
            btVector3 q = p;
            // The nearest point on the capsule's middle segment; half the height leaves out the
            // round ends, which the radius covers.
            q[axis] = btClamped(p[axis], -cap->getHalfHeight(), cap->getHalfHeight());
            float R = float(cap->getRadius()) + r;
            return (p - q).length2() <= R * R;
        }
        default: return -1;
    }
}

// Moves a convex shape along a line without turning it and reports the nearest hit. It first
// gathers what the shape overlaps at the start, then sweeps with those colliders filtered out.
// `hit` is left untouched when nothing is found.
bool sweep(btConvexShape* shape, Quaternion orientation, Vector3 origin, Vector3 dir, RaycastHit& hit,
           float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
    if (!saneRay(origin, dir, maxDistance)) return false;
    bool triggers = resolveTriggers(q);
    btTransform from(toBt(orientation.normalized()), toBt(origin));
    // Reused between calls, so it must be cleared before overlap adds to it.
    static Found inside;
    inside.clear();
    overlap(shape, from, mask, triggers, inside);  // what the cast starts inside of is ignored
    btTransform to(from.getRotation(), toBt(origin + dir * maxDistance));
    SweepHit cb;
    cb.filter.mask = mask;
    cb.filter.triggers = triggers;
    cb.filter.startInside = &inside;
    PhysicsWorld::get().world()->convexSweepTest(shape, from, to, cb, 0);
    if (!cb.collider) return false;
    // The distance is how far the shape's centre travels, not the distance from the origin to the
    // hit point.
    fillHit(hit, cb.collider, cb.point, cb.normal, float(cb.m_closestHitFraction) * maxDistance);
    return true;
}

}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::get().gravity; }

void Physics::setGravity(Vector3 g) {
    if (!finite(g)) {
        Debug::LogWarning("Physics: invalid gravity ignored");
        return;
    }
    PhysicsWorld& w = PhysicsWorld::get();
    w.gravity = g;
    w.world()->setGravity(toBt(g));
    // Bullet's setGravity above passes the value on to bodies that are awake. This loop reaches
    // sleeping ones as well and wakes them, or a resting box would stay put under the new gravity.
    // Bodies flagged to ignore the world's gravity keep their own.
    for (int i = 0; i < w.world()->getNumCollisionObjects(); ++i)
        if (btRigidBody* rb = btRigidBody::upcast(w.world()->getCollisionObjectArray()[i]))
            if (!(rb->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
                rb->setGravity(toBt(g));
                rb->activate();
            }
}

bool Physics::queriesHitTriggers() { return PhysicsWorld::get().queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool on) { PhysicsWorld::get().queriesHitTriggers = on; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogWarning("Physics: IgnoreLayerCollision with layers ", a, " and ", b, " outside 0 to 31");
        return;
    }
    PhysicsWorld& w = PhysicsWorld::get();
    // A set bit means the two layers collide. Both masks change together to stay symmetric:
    // ignoring 3 and 8 clears bit 8 in mask 3 and bit 3 in mask 8.
    if (ignore) {
        w.collideMask[a] &= ~(1u << b);
        w.collideMask[b] &= ~(1u << a);
    } else {
        w.collideMask[a] |= 1u << b;
        w.collideMask[b] |= 1u << a;
    }
    // Pairs already known to the world were filtered by the old masks, so they are judged anew.
    w.refilterAll();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // One mask is enough to look at, as IgnoreLayerCollision writes both.
    return !(PhysicsWorld::get().collideMask[a] & (1u << b));
}

// Works on owners: a collider with a rigid body is entered under the body's id, so the setting
// covers the whole body and not the one collider passed in.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) return;
    auto owner = [](Collider* c) {
        Rigidbody* body = c->attachedRigidbody();
        return body ? body->GetInstanceID() : c->GetInstanceID();
    };
    uint64_t x = uint32_t(owner(a)), y = uint32_t(owner(b));
    // The larger id goes in the high half, so the order of the arguments does not matter: owners
    // 12 and 5 give (12 << 32) | 5 either way.
    uint64_t key = (std::max(x, y) << 32) | std::min(x, y);
    PhysicsWorld& w = PhysicsWorld::get();
    if (ignore) w.ignoredPairs.insert(key);
    else w.ignoredPairs.erase(key);
    w.refilterAll();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction q) {
    return castRay(origin, direction, maxDistance, layerMask, q, false, &hit, 1) > 0;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, uint32_t layerMask, QueryTriggerInteraction q) {
    // The direction need not be of unit length, since castRay normalises it and the distance
    // carries the length. If start and end coincide, the direction is zero and nothing is hit.
    return Raycast(start, end - start, hit, Vector3::Distance(start, end), layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction q) {
    // Room for 64 hits, one per collider; beyond that the farthest are dropped. The resize then
    // cuts the list to the number found.
    std::vector<RaycastHit> out(64);
    out.resize(RaycastNonAlloc(origin, direction, out.data(), int(out.size()), maxDistance, layerMask, q));
    return out;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int maxResults,
                             float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    return castRay(origin, direction, maxDistance, layerMask, q, true, results, maxResults);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggerInteraction q) {
    // Written as !(radius > 0) so that NaN is caught as well. Without a usable radius the cast
    // falls back to a plain ray.
    if (!(radius > 0) || !std::isfinite(radius)) return Raycast(origin, direction, hit, maxDistance, layerMask, q);
    btSphereShape shape(radius);
    return sweep(&shape, Quaternion::identity(), origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                      Quaternion orientation, float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    if (!finite(halfExtents)) return false;
    // Negative extents count by their size, and a flat side gets a small thickness, so an extent
    // of 0 becomes 1e-4.
    Vector3 h{std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
              std::max(std::fabs(halfExtents.z), 1e-4f)};
    btBoxShape shape(toBt(h));
    return sweep(&shape, orientation, center, direction, hit, maxDistance, layerMask, q);
}

// Takes candidates from the broadphase by bounding box, then tests them one by one with
// sphereTouches, with a fallback for other shapes. Writes distinct colliders in no particular
// order and returns their number, at most maxResults.
int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, Collider** results, int maxResults,
                                   uint32_t layerMask, QueryTriggerInteraction q) {
    if (!finite(position) || !std::isfinite(radius) || radius < 0 || maxResults <= 0) return 0;
    PhysicsWorld& w = PhysicsWorld::get();
    w.syncForQueries();
    float r = std::max(radius, 1e-4f);
    QueryFilter filter;
    filter.mask = layerMask;
    filter.triggers = resolveTriggers(q);
    // Kept between calls to reuse its storage, hence the clear.
    static std::vector<const btCollisionObject*> candidates;
    candidates.clear();
    AabbHits cb(candidates);
    btVector3 c = toBt(position), e(r, r, r);
    w.world()->getBroadphase()->aabbTest(c - e, c + e, cb);
    btSphereShape sphere(r);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
    int n = 0;
    // Skips colliders already written, since several shapes of one object may map to the same
    // collider, and ignores further ones once the array is full.
    auto add = [&](Collider* col) {
        for (int i = 0; i < n; ++i)
            if (results[i] == col) return;
        if (n < maxResults) results[n++] = col;
    };
    for (const btCollisionObject* co : candidates) {
        if (!filter.proxyOk(co)) continue;
        const btCollisionShape* shape = co->getCollisionShape();
        // The children of a compound can belong to different colliders, so each is filtered and
        // tested by itself, at the object's pose times its own.
        if (shape->isCompound()) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                Collider* col = w.colliderOf(co, i);
                if (!filter.colliderOk(co, col)) continue;
                btTransform pose = co->getWorldTransform() * compound->getChildTransform(i);
                int t = sphereTouches(compound->getChildShape(i), pose, c, r);
                if (t < 0) {  // a convex hull inside a body: its box decides
                    btVector3 lo, hi;
                    // This box lies along the world's axes and can be larger than the hull, so a
                    // sphere near one of its corners may count as touching.
                    compound->getChildShape(i)->getAabb(pose, lo, hi);
                    btVector3 q(btClamped(c.x(), lo.x(), hi.x()), btClamped(c.y(), lo.y(), hi.y()),
                                btClamped(c.z(), lo.z(), hi.z()));
                    t = (c - q).length2() <= r * r;
                }
                if (t == 1) add(col);
            }
            continue;
        }
        Collider* col = w.colliderOf(co, -1);
        if (!filter.colliderOk(co, col)) continue;
        int t = sphereTouches(shape, co->getWorldTransform(), c, r);
        if (t < 0) {
            // For a lone shape that sphereTouches does not know, Bullet tests the pair exactly. It
            // runs for such candidates alone because it is the slower way.
            struct One final : btCollisionWorld::ContactResultCallback {
                bool hit = false;
                btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                         const btCollisionObjectWrapper*, int, int) override {
                    if (cp.getDistance() <= 0) hit = true;
                    return 0;
                }
            } one;
            w.world()->contactPairTest(&probe, const_cast<btCollisionObject*>(co), one);
            t = one.hit;
        }
        if (t == 1) add(col);
    }
    return n;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction q) {
    // At most 1024 colliders are returned; OverlapBox below has no such limit.
    std::vector<Collider*> out(1024);
    out.resize(OverlapSphereNonAlloc(position, radius, out.data(), int(out.size()), layerMask, q));
    return out;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           uint32_t layerMask, QueryTriggerInteraction q) {
    if (!finite(center) || !finite(halfExtents)) return {};
    Vector3 h{std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
              std::max(std::fabs(halfExtents.z), 1e-4f)};
    btBoxShape shape(toBt(h));
    Found found;
    // Boxes go through Bullet's contact test whatever the other shape is, and the orientation is
    // normalised first because a rotation needs a unit quaternion.
    overlap(&shape, btTransform(toBt(orientation.normalized()), toBt(center)), layerMask, resolveTriggers(q), found);
    std::vector<Collider*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

bool Physics::CheckSphere(Vector3 position, float radius, uint32_t layerMask, QueryTriggerInteraction q) {
    Collider* one = nullptr;
    // Room for one result is enough for a yes or no answer.
    return OverlapSphereNonAlloc(position, radius, &one, 1, layerMask, q) > 0;
}

void Physics::Simulate(float step) { PhysicsWorld::get().step(step); }
void Physics::SyncTransforms() {
    PhysicsWorld::get().syncForQueries(true);
}

}  // namespace eng
