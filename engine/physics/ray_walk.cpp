// Ray tests through the broadphase trees with a stack kept from one ray to the next.
// Bullet's own world ray test, in its thread-safe build, puts a fresh stack on the heap for
// every ray, twice (once per tree), which cost the wheels more than their ray tests.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/world.h"

namespace eng {

namespace {

struct RayWalk final : btDbvt::ICollide {
    btCollisionWorld::RayResultCallback& result;
    btTransform from, to;
    btVector3 inverse;
    unsigned int signs[3];
    btScalar length;

    RayWalk(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& r) : result(r) {
        from.setIdentity();
        from.setOrigin(a);
        to.setIdentity();
        to.setOrigin(b);
        btVector3 dir = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            signs[i] = inverse[i] < 0;
        }
        length = dir.dot(b - a);
    }

    void Process(const btDbvtNode* leaf) override {
        if (result.m_closestHitFraction == btScalar(0)) return;
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(co->getBroadphaseHandle())) return;
        btCollisionWorld::rayTestSingle(from, to, co, co->getCollisionShape(), co->getWorldTransform(), result);
    }
};

}  // namespace

void PhysicsWorld::rayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) {
    if ((to - from).length2() <= btScalar(0)) return;
    RayWalk walk(from, to, result);
    btVector3 none(0, 0, 0);
    for (btDbvt& set : static_cast<btDbvtBroadphase*>(broadphase_.get())->m_sets)
        if (set.m_root)
            set.rayTestInternal(set.m_root, from, to, walk.inverse, walk.signs, walk.length, none, none, rayStack_, walk);
}

}  // namespace eng
