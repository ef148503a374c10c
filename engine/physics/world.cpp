// The Bullet world and its fixed step: registration of colliders and bodies, pose sync in
// both directions, forces, wheels, and the step itself.
#include "engine/physics/world.h"

#include "engine/physics/joints.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/shapes.h"
#include "engine/physics/wheel_solver.h"

namespace eng {

namespace {

// Which pairs the broadphase keeps: never two static things, never a body with itself,
// contacts only where a dynamic body takes part, and the layer matrix.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<const ProxyInfo*>(o0->getUserPointer());
        auto* b = static_cast<const ProxyInfo*>(o1->getUserPointer());
        if (!a || !b) return true;
        if (!a->detect || !b->detect) return false;
        if (a->body && a->body == b->body) return false;
        if (!a->body && !b->body) return false;
        // Two solid objects need a dynamic one among them, while a trigger also keeps its pairs
        // with kinematic bodies so that overlaps can be noticed.
        if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic) return false;
        PhysicsWorld& w = PhysicsWorld::get();
        if (!w.layersCollide(a->layers, b->layers)) return false;
        if (!w.ignoredPairs.empty()) {
            // The key puts the larger id in the high half and the smaller in the low half, so ids
            // 7 and 12 make the same key in either order. Owner is the body's id where there is a
            // body, which makes an ignored pair cover all of its colliders.
            uint64_t lo = uint32_t(std::min(a->owner, b->owner)), hi = uint32_t(std::max(a->owner, b->owner));
            if (w.ignoredPairs.count((hi << 32) | lo)) return false;
        }
        return true;
    }
};

struct Registrar {
    // Runs during static initialization, which also constructs the world on its first get().
    Registrar() { Engine::AddModule(&PhysicsWorld::get()); }
} registrar;

}  // namespace

// Hash of the versions and addresses of a transform and its ancestors, so moving a parent or
// changing parents alters it too. It serves just for comparing with a stored stamp; its size or
// order means nothing.
uint64_t PoseStamp(const Transform* t) {
    uint64_t h = 1469598103934665603ull;
    for (; t; t = t->parent()) h = (h ^ (uint64_t(t->version()) + 1) ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
    return h;
}

// `offset` must already be scaled, as only rotation and position are applied to it here.
void ToBtTransform(const Transform* t, Vector3 offset, btTransform& out) {
    Quaternion r = t->rotation();
    out.setRotation(toBt(r));
    out.setOrigin(toBt(t->position() + r * offset));
}

PhysicsWorld& PhysicsWorld::get() {
    static PhysicsWorld w;
    return w;
}

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world borrows the dispatcher, broadphase, solver and configuration as raw pointers, so
    // these members must outlive it.
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Only what moves gets its box updated each step; static geometry sleeps from the start
    // and is moved, when it is, through updateSingleAabb.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(toBt(gravity));
    // All bits set: at the start every layer collides with every other.
    for (uint32_t& m : collideMask) m = 0xFFFFFFFFu;
}

// Both arguments are layer masks, not layer numbers. `bits &= bits - 1` drops the lowest set bit
// each round, so a mask of 0b101 looks up rows 0 and 2. One colliding layer is enough.
bool PhysicsWorld::layersCollide(uint32_t a, uint32_t b) const {
    for (uint32_t bits = a; bits; bits &= bits - 1)
        if (collideMask[__builtin_ctz(bits)] & b) return true;
    return false;
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* co, int childIndex) const {
    auto* info = static_cast<const ProxyInfo*>(co->getUserPointer());
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    if (!info->body || !info->body->state()) return nullptr;
    const auto& list = info->body->state()->colliders;
    if (list.empty()) return nullptr;
    // Child i of a body's compound is entry i of its collider list, an order buildBody sets up. An
    // index out of range falls back to the first collider.
    return childIndex >= 0 && childIndex < int(list.size()) ? list[childIndex] : list[0];
}

// Finds the nearest active body on the collider's object or above it. Disabled bodies are passed
// over, so a collider under one can join a body higher up.
Rigidbody* PhysicsWorld::findBodyFor(Collider* c) const {
    for (Transform* t = c->transform(); t; t = t->parent())
        if (Rigidbody* b = t->gameObject()->GetComponent<Rigidbody>())
            if (b->isActiveAndEnabled() && b->state()) return b;
    return nullptr;
}

// ------------------------------------------------------------------ registration

void PhysicsWorld::colliderEnabled(Collider* c) {
    if (!c->phys_) c->phys_ = std::make_unique<PhysicsObject>();
    PhysicsObject& p = *c->phys_;
    p.collider = c;
    // The flag keeps a collider enabled twice from being listed twice. The PhysicsObject itself
    // stays after disabling and is reused.
    if (!p.registered) {
        p.registered = true;
        colliders_.push_back(c);
    }
    colliderChanged(c);
}

// Just queues the collider; flush does the work. A collider may be queued more than once, since
// flush goes by its state at that time.
void PhysicsWorld::colliderChanged(Collider* c) {
    if (!c->phys_ || !c->phys_->registered) return;
    dirtyColliders_.push_back(c);
    anyDirty_ = true;
}

void PhysicsWorld::colliderDisabled(Collider* c) {
    if (!c->phys_ || !c->phys_->registered) return;
    PhysicsObject& p = *c->phys_;
    p.registered = false;
    removeObject(p);
    if (p.body && p.body->state()) {
        BodyState& s = *p.body->state();
        auto& list = s.colliders;
        // Triggers on a body are not in this list, so disabling one does not rebuild the body's
        // shape.
        if (std::find(list.begin(), list.end(), c) != list.end()) {
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
            bodyChanged(p.body);
        }
        // Only a wheel can be on the wheel list; casting any other collider to one is undefined.
        if (auto* w = dynamic_cast<WheelCollider*>(c))
            s.wheels.erase(std::remove(s.wheels.begin(), s.wheels.end(), w), s.wheels.end());
    }
    p.body = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    // A collider may be destroyed after this call, so no pointer to it may stay in the queue for
    // the next flush.
    dirtyColliders_.erase(std::remove(dirtyColliders_.begin(), dirtyColliders_.end(), c), dirtyColliders_.end());
    dropPairsOf(c);
}

void PhysicsWorld::bodyEnabled(Rigidbody* b) {
    if (!b->state_) b->state_ = std::make_unique<BodyState>();
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
    bodyChanged(b);
    // Colliders below may now belong to this body.
    std::vector<Collider*> below;
    // These are only candidates: flush asks findBodyFor for each one, so a collider with a nearer
    // body stays with that body.
    b->gameObject()->GetComponentsInChildren<Collider>(below);
    for (Collider* c : below) colliderChanged(c);
}

void PhysicsWorld::bodyDisabled(Rigidbody* b) {
    if (!b->state_) return;
    BodyState& s = *b->state_;
    Joint::BodyGone(b);
    removeBody(s);
    // Copied because the lists are cleared and the whole state is destroyed before the colliders
    // are queued again.
    std::vector<Collider*> owned = s.colliders;
    for (WheelCollider* w : s.wheels) owned.push_back(w);
    s.colliders.clear();
    s.wheels.clear();
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
    b->state_.reset();
    // Catches the triggers too, which carry the body pointer without being on its lists. The
    // pointer is cleared so that a later flush does not follow it to a body that may be gone.
    for (Collider* c : colliders_)
        if (c->phys_->body == b) {
            removeObject(*c->phys_);
            c->phys_->body = nullptr;
            colliderChanged(c);
        }
    for (Collider* c : owned) colliderChanged(c);
}

// Marks the body for one rebuild in the next flush, however many changes come before it.
void PhysicsWorld::bodyChanged(Rigidbody* b) {
    if (!b->state_) return;
    b->state_->dirty = true;
    anyDirty_ = true;
}

void PhysicsWorld::removeObject(PhysicsObject& p) {
    // The object leaves the world before it is freed, because Bullet keeps a raw pointer to it.
    if (p.object && p.inWorld) world_->removeCollisionObject(p.object.get());
    p.inWorld = false;
    p.object.reset();
}

// The Bullet body itself is kept, so buildBody can put it back with its velocity.
void PhysicsWorld::removeBody(BodyState& s) {
    if (s.rb && s.inWorld) world_->removeRigidBody(s.rb.get());
    s.inWorld = false;
}

// Gives a static collider or a trigger its own Bullet object; solid colliders on a body become
// parts of the compound in buildBody instead.
void PhysicsWorld::buildColliderObject(PhysicsObject& p) {
    Collider* c = p.collider;
    // A lone sphere that only changed its size (a growing trigger) keeps its object and its
    // place in the broadphase.
    if (p.inWorld && p.object && p.info.trigger == c->isTrigger() && p.info.body == p.body && ResizeSphere(c, p)) {
        btCollisionObject* o = p.object.get();
        btTransform t;
        ToBtTransform(c->transform(), ShapeOffset(c), t);
        o->setWorldTransform(t);
        const PhysicMaterial m = c->hasMaterial() ? c->material() : PhysicMaterial{};
        o->setFriction(m.dynamicFriction);
        o->setRestitution(m.bounciness);
        world_->updateSingleAabb(o);
        p.poseStamp = PoseStamp(c->transform());
        p.scaleUsed = c->transform()->lossyScale();
        return;
    }
    removeObject(p);
    Vector3 offset;
    // Without a usable shape the collider has no object and stays out of the world; syncPoses
    // passes over it until something queues it again.
    if (!BuildShape(c, p, offset, false)) return;
    p.object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = p.object.get();
    o->setCollisionShape(p.shape.get());
    btTransform t;
    ToBtTransform(c->transform(), offset, t);
    o->setWorldTransform(t);
    o->setInterpolationWorldTransform(t);
    p.info = ProxyInfo{};
    p.info.collider = c;
    p.info.body = p.body;
    p.info.layers = LayerMask::Bit(c->gameObject()->layer());
    p.info.trigger = c->isTrigger();
    p.info.owner = p.body ? p.body->GetInstanceID() : c->GetInstanceID();
    if (p.body) p.info.detect = p.body->detectCollisions();
    // Bullet keeps this pointer and the filter and ray callbacks read it, so the info lives in the
    // PhysicsObject, next to the object it describes.
    o->setUserPointer(&p.info);
    if (c->isTrigger()) {
        // No contact response means overlaps are found without pushing anything. Staying active
        // makes updateAabbs refresh the trigger's box, while the sleeping static objects below are
        // passed over.
        o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
        o->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(ISLAND_SLEEPING);
    }
    const PhysicMaterial m = c->hasMaterial() ? c->material() : PhysicMaterial{};
    o->setFriction(m.dynamicFriction);
    o->setRestitution(m.bounciness);
    // The group and mask let everything through, because with an overlap callback installed Bullet
    // leaves the decision to PairFilter.
    world_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    p.inWorld = true;
    p.poseStamp = PoseStamp(c->transform());
    p.scaleUsed = c->transform()->lossyScale();
}

// Rebuilds the body's compound shape, mass, flags and filter data from its colliders and puts it
// back in the world. It comes out of the world first, since the old compound is freed on the way
// while the Bullet body still points to it.
void PhysicsWorld::buildBody(Rigidbody* b) {
    BodyState& s = *b->state_;
    s.dirty = false;
    removeBody(s);
    Transform* bt = b->transform();
    if (!finite(bt->position())) {
        Debug::LogWarning("Physics: ", b->gameObject()->name(), " was moved to an invalid position; kept where it was");
        bt->setPosition(s.lastGoodPos);
    }
    Quaternion invRot = Quaternion::Inverse(bt->rotation());
    Vector3 bodyPos = bt->position();

    // Children: each collider's pose relative to the body object.
    struct Child {
        btTransform local;
        Vector3 pos;
        float weight;
    };
    std::vector<Child> kids;
    std::vector<Collider*> used;
    for (Collider* c : s.colliders) {
        PhysicsObject& p = *c->phys_;
        Vector3 offset;
        // A collider without a usable shape is left out of the compound and, through `used`, out
        // of the body's list.
        if (!BuildShape(c, p, offset, true)) continue;
        Transform* ct = c->transform();
        Vector3 center = ct->position() + ct->rotation() * offset;
        Child k;
        // The collider's centre in the body's frame, with rotation undone but scale kept. For an
        // unrotated body at (10, 0, 0), a centre at (10, 1, 0) becomes (0, 1, 0).
        k.pos = invRot * (center - bodyPos);
        k.local.setRotation(toBt(invRot * ct->rotation()));
        k.local.setOrigin(toBt(k.pos));
        btVector3 lo, hi;
        p.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        // Bounding box volume stands in for mass when averaging. The floor gives flat shapes a
        // little weight, so the total can't be zero once there is a child.
        k.weight = std::max(1e-6f, float(e.x() * e.y() * e.z()));
        kids.push_back(k);
        used.push_back(c);
        p.localStamp = ct->version();
        p.scaleUsed = ct->lossyScale();
    }
    // From here on list entry i and compound child i are the same collider; colliderOf relies on
    // that.
    s.colliders = used;

    if (!b->customCenterOfMass_) {
        Vector3 sum{};
        float total = 0;
        for (const Child& k : kids) {
            sum += k.pos * k.weight;
            total += k.weight;
        }
        // Weighted mean of the collider centres: weights 1 at x = 0 and 3 at x = 4 give x = 3.
        b->centerOfMass_ = total > 0 ? sum / total : Vector3{};
    }
    Vector3 com = b->centerOfMass_;
    // Pose conversions use this copy, because the Bullet shape stays built around it even if the
    // component's centre of mass changes before the next rebuild.
    s.comUsed = com;

    s.compound = std::make_unique<btCompoundShape>(true, int(kids.size()));
    for (size_t i = 0; i < kids.size(); ++i) {
        btTransform t = kids[i].local;
        // Bullet takes a body's origin as its centre of mass, so the children are shifted back by
        // it and the world transform below is moved forward by the same amount.
        t.setOrigin(t.getOrigin() - toBt(com));
        s.compound->addChildShape(t, s.colliders[i]->phys_->shape.get());
    }

    float mass = b->mass_;
    btVector3 inertia(0, 0, 0);
    if (!b->isKinematic_) {
        if (kids.empty()) {
            // Without colliders there is no shape to compute from, and zero inertia would keep the
            // body from turning. This is a solid sphere of radius 0.5: a mass of 10 gives 1.
            float i = 0.4f * mass * 0.25f;
            inertia.setValue(i, i, i);
        } else {
            s.compound->calculateLocalInertia(mass, inertia);
        }
    }

    btTransform world;
    world.setRotation(toBt(bt->rotation()));
    world.setOrigin(toBt(bodyPos + bt->rotation() * com));
    // An existing Bullet body is updated in place, so a dynamic body keeps its velocity through a
    // change of shape and pointers to it stay valid.
    if (!s.rb) {
        btRigidBody::btRigidBodyConstructionInfo ci(b->isKinematic_ ? 0 : mass, nullptr, s.compound.get(), inertia);
        ci.m_startWorldTransform = world;
        ci.m_friction = 0.6f;
        s.rb = std::make_unique<btRigidBody>(ci);
    } else {
        s.rb->setCollisionShape(s.compound.get());
        s.rb->setMassProps(b->isKinematic_ ? 0 : mass, inertia);
        s.rb->setWorldTransform(world);
        s.rb->setInterpolationWorldTransform(world);
    }
    btRigidBody* rb = s.rb.get();
    // Both flags are cleared first, since setMassProps marks a body of mass 0 as static and a
    // kinematic one must not carry that flag too.
    int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b->isKinematic_) {
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->forceActivationState(DISABLE_DEACTIVATION);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb->setCollisionFlags(flags);
        // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, which a formerly
        // kinematic body still has.
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0);
    }
    rb->updateInertiaTensor();
    // Bullet's own damping is off; applyBodyInputs applies drag, and both together would slow the
    // body twice.
    rb->setDamping(0, 0);
    int c = b->constraints_;
    // A frozen axis gets factor 0, so impulses and forces don't move the body along it.
    // FreezeRotation, 112, zeroes the three angular factors and leaves the linear ones at 1.
    rb->setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    rb->setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    if (b->useGravity_) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(toBt(gravity));
    } else {
        // The flag is needed as well as the zero: addRigidBody hands the world's gravity to
        // dynamic bodies that lack it.
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    if (!s.colliders.empty()) {
        Collider* first = s.colliders[0];
        PhysicMaterial m = first->hasMaterial() ? first->material() : PhysicMaterial{};
        rb->setFriction(m.dynamicFriction);
        rb->setRestitution(m.bounciness);
    }
    s.info = ProxyInfo{};
    s.info.body = b;
    s.info.dynamic = !b->isKinematic_;
    s.info.detect = b->detectCollisions_;
    s.info.owner = b->GetInstanceID();
    // One proxy stands for the whole compound, so it carries the layers of all its colliders.
    for (Collider* col : s.colliders) s.info.layers |= LayerMask::Bit(col->gameObject()->layer());
    if (s.colliders.empty()) s.info.layers = LayerMask::Bit(b->gameObject()->layer());
    rb->setUserPointer(&s.info);
    world_->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    s.inWorld = true;
    s.poseStamp = PoseStamp(bt);
    s.lastGoodPos = bt->position();
    s.lastGoodRot = bt->rotation();
}

// Carries out the queued changes before a step or a query. Colliders are settled first because
// joining or leaving marks bodies dirty, and each dirty body is then built once with its final
// list.
void PhysicsWorld::flush() {
    if (refilter_) {
        refilter_ = false;
        for (Collider* c : colliders_)
            if (c->phys_->inWorld) {
                // The broadphase consults the filter when a pair forms, so objects are taken out
                // and put back to have their pairs judged anew. Bodies get the same through a
                // rebuild.
                world_->removeCollisionObject(c->phys_->object.get());
                world_->addCollisionObject(c->phys_->object.get(), btBroadphaseProxy::DefaultFilter,
                                           btBroadphaseProxy::AllFilter);
            }
        for (Rigidbody* b : bodies_) bodyChanged(b);
    }
    if (!anyDirty_) return;
    anyDirty_ = false;
    // Colliders first: they decide which body they join.
    // Both lists keep their storage from one flush to the next.
    std::vector<Collider*>& dirty = flushing_;
    dirty.clear();
    // Swapping means the loop walks a list that colliderChanged does not append to.
    dirty.swap(dirtyColliders_);
    for (Collider* c : dirty) {
        PhysicsObject& p = *c->phys_;
        if (!p.registered) continue;
        Rigidbody* body = findBodyFor(c);
        // A collider that changes bodies leaves the lists of the old one first, or two bodies
        // would claim it.
        if (p.body && p.body != body && p.body->state()) {
            BodyState& old = *p.body->state();
            if (std::find(old.colliders.begin(), old.colliders.end(), c) != old.colliders.end()) {
                old.colliders.erase(std::remove(old.colliders.begin(), old.colliders.end(), c), old.colliders.end());
                bodyChanged(p.body);
            }
            if (auto* w = dynamic_cast<WheelCollider*>(c))
                old.wheels.erase(std::remove(old.wheels.begin(), old.wheels.end(), w), old.wheels.end());
        }
        p.body = body;
        // A wheel has no Bullet object of its own: it acts through the rays of WheelSolver, which
        // finds it on the body's wheel list.
        if (auto* w = dynamic_cast<WheelCollider*>(c)) {
            removeObject(p);
            if (body) {
                auto& wl = body->state()->wheels;
                if (std::find(wl.begin(), wl.end(), w) == wl.end()) wl.push_back(w);
            }
            continue;
        }
        // Solid colliders on a body live inside its compound, so an object of their own would be a
        // second copy. Triggers keep a separate object and follow the body through their pose
        // stamp.
        if (body && !c->isTrigger()) {
            removeObject(p);
            auto& list = body->state()->colliders;
            if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
            bodyChanged(body);
        } else {
            if (body) {
                auto& list = body->state()->colliders;
                // Handles a collider that was solid and has turned into a trigger: it must leave
                // the body's shape.
                if (std::find(list.begin(), list.end(), c) != list.end()) {
                    list.erase(std::remove(list.begin(), list.end(), c), list.end());
                    bodyChanged(body);
                }
            }
            buildColliderObject(p);
        }
    }
    // bodyChanged raised the flag again inside the loop; the bodies it marked are built right
    // below.
    anyDirty_ = false;
    for (Rigidbody* b : bodies_)
        if (b->state_->dirty) buildBody(b);
}

void PhysicsWorld::onLayerChanged(GameObject* object) {
    std::vector<Collider*> mine;
    object->GetComponents<Collider>(mine);
    for (Collider* c : mine) {
        PhysicsObject* p = c->phys_.get();
        if (!p || !p->registered) continue;
        if (p->inWorld) {
            p->info.layers = LayerMask::Bit(object->layer());
            world_->removeCollisionObject(p->object.get());
            world_->addCollisionObject(p->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
        if (p->body && p->body->state() && p->body->state()->inWorld) {
            BodyState& s = *p->body->state();
            // Collected afresh instead of swapping one bit, since another collider of the body may
            // still be on the old layer.
            s.info.layers = 0;
            for (Collider* col : s.colliders) s.info.layers |= LayerMask::Bit(col->gameObject()->layer());
            if (s.colliders.empty()) s.info.layers = LayerMask::Bit(p->body->gameObject()->layer());
            world_->removeRigidBody(s.rb.get());
            world_->addRigidBody(s.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    }
}

void PhysicsWorld::refilterAll() { refilter_ = true; }

void PhysicsWorld::reset() {
    // Components were destroyed (and unregistered) by the engine reset; drop what is left.
    for (Collider* c : std::vector<Collider*>(colliders_)) colliderDisabled(c);
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) bodyDisabled(b);
    colliders_.clear();
    bodies_.clear();
    dirtyColliders_.clear();
    pairs_.clear();
    events_.clear();
    ignoredPairs.clear();
    for (uint32_t& m : collideMask) m = 0xFFFFFFFFu;
    gravity = {0, -9.81f, 0};
    world_->setGravity(toBt(gravity));
    queriesHitTriggers = true;
    anyDirty_ = refilter_ = false;
    // No real key is negative, so the next query is sure to sync.
    lastSyncFrame_ = -1;
}

// ------------------------------------------------------------------ step

void PhysicsWorld::syncPoses() {
    for (Collider* c : colliders_) {
        PhysicsObject& p = *c->phys_;
        if (!p.inWorld) continue;
        Transform* t = c->transform();
        uint64_t stamp = PoseStamp(t);
        if (stamp == p.poseStamp) continue;
        p.poseStamp = stamp;
        // A new scale needs a new shape, as scale is baked into it; a plain move just needs a new
        // transform and box.
        if (!(t->lossyScale() == p.scaleUsed)) {
            buildColliderObject(p);
            continue;
        }
        Vector3 offset = ShapeOffset(c);
        btTransform bt;
        ToBtTransform(t, offset, bt);
        p.object->setWorldTransform(bt);
        world_->updateSingleAabb(p.object.get());
    }
    for (Rigidbody* b : bodies_) {
        BodyState& s = *b->state_;
        if (!s.inWorld) continue;
        for (Collider* c : s.colliders)
            if (c->transform() != b->transform() && c->transform()->version() != c->phys_->localStamp) {
                buildBody(b);
                break;
            }
        Transform* t = b->transform();
        uint64_t stamp = PoseStamp(t);
        // Poses written by writeBack are stamped there, so a difference here means that something
        // else moved the object.
        if (stamp == s.poseStamp) continue;
        s.poseStamp = stamp;
        Vector3 pos = t->position();
        Quaternion rot = t->rotation();
        if (!finite(pos)) {
            Debug::LogWarning("Physics: ", b->gameObject()->name(), " was moved to an invalid position; kept where it was");
            t->SetPositionAndRotation(s.lastGoodPos, s.lastGoodRot);
            s.poseStamp = PoseStamp(t);
            pos = s.lastGoodPos;
            rot = s.lastGoodRot;
        }
        btTransform w;
        w.setRotation(toBt(rot));
        w.setOrigin(toBt(pos + rot * s.comUsed));
        s.rb->setWorldTransform(w);
        // A kinematic body keeps its old interpolation transform, because Bullet derives its
        // velocity from the distance between the two. A dynamic body is simply placed, with its
        // velocity unchanged.
        if (!b->isKinematic_) s.rb->setInterpolationWorldTransform(w);
        s.rb->activate();
        world_->updateSingleAabb(s.rb.get());
    }
}

void PhysicsWorld::syncForQueries(bool force) {
    flush();
    // One number for frame and step count: frame 2 with step 5 gives 2000011. Queries with the
    // same key skip the pose sync unless forced, but flush has already run for them.
    long key = long(Time::frameCount()) * 1000003L + long(stepCount_);
    if (key == lastSyncFrame_ && !force) return;
    lastSyncFrame_ = key;
    syncPoses();
    world_->updateAabbs();
}

// Consumes what was asked of each body since the last step: moves first, then velocity changes,
// impulses, drag and forces. The order matters, since drag slows the impulses just added but not
// this step's forces.
void PhysicsWorld::applyBodyInputs(float dt) {
    for (Rigidbody* b : bodies_) {
        BodyState& s = *b->state_;
        if (!s.inWorld) continue;
        btRigidBody* rb = s.rb.get();
        if (s.moveP || s.moveR) {
            btTransform w = rb->getWorldTransform();
            Quaternion rot = s.moveR ? s.moveRot : fromBt(w.getRotation());
            // When only a rotation is asked for, the object's position is recovered from the
            // centre of mass, so the body turns about its object's origin.
            Vector3 pos = s.moveP ? s.movePos : fromBt(w.getOrigin()) - fromBt(w.getRotation()) * s.comUsed;
            w.setRotation(toBt(rot));
            w.setOrigin(toBt(pos + rot * s.comUsed));
            rb->setWorldTransform(w);
            if (!b->isKinematic_) rb->setInterpolationWorldTransform(w);
            s.moveP = s.moveR = false;
            s.moved = true;
            rb->activate();
        }
        if (b->isKinematic_) {
            s.preVel = fromBt(rb->getLinearVelocity());
            s.preAngVel = fromBt(rb->getAngularVelocity());
            s.preCom = fromBt(rb->getCenterOfMassPosition());
            // Forces on a kinematic body are dropped, so they don't burst out if it turns dynamic
            // later.
            s.force = s.torque = s.deltaV = s.deltaW = {};
            s.pointForces.clear();
            s.pointImpulses.clear();
            continue;
        }
        bool pushed = s.deltaV.sqrMagnitude() > 0 || s.deltaW.sqrMagnitude() > 0 || !s.pointImpulses.empty() ||
                      s.force.sqrMagnitude() > 0 || s.torque.sqrMagnitude() > 0 || !s.pointForces.empty();
        // Wakes the body for real input only; waking it each step would keep it from ever
        // sleeping.
        if (pushed) rb->activate();
        btVector3 lf = rb->getLinearFactor(), af = rb->getAngularFactor();
        rb->setLinearVelocity((rb->getLinearVelocity() + toBt(s.deltaV)) * lf);
        rb->setAngularVelocity((rb->getAngularVelocity() + toBt(s.deltaW)) * af);
        btVector3 com = rb->getCenterOfMassPosition();
        for (auto& [imp, at] : s.pointImpulses) rb->applyImpulse(toBt(imp), toBt(at) - com);
        // The divided form stays between 0 and 1 for any drag from zero up, so drag cannot reverse
        // the motion. Drag 1 at 0.02 s keeps about 98 percent of the speed, and drag 100 a third.
        float ld = 1.0f / (1.0f + dt * b->drag_), ad = 1.0f / (1.0f + dt * b->angularDrag_);
        rb->setLinearVelocity(rb->getLinearVelocity() * ld);
        rb->setAngularVelocity(rb->getAngularVelocity() * ad);
        if (s.force.sqrMagnitude() > 0) rb->applyCentralForce(toBt(s.force));
        if (s.torque.sqrMagnitude() > 0) rb->applyTorque(toBt(s.torque));
        for (auto& [f, at] : s.pointForces) rb->applyForce(toBt(f), toBt(at) - com);
        s.force = s.torque = s.deltaV = s.deltaW = {};
        s.pointForces.clear();
        s.pointImpulses.clear();
        // Velocities with this step's impulses and drag included, but before wheels, gravity and
        // contacts change them.
        s.preVel = fromBt(rb->getLinearVelocity());
        s.preAngVel = fromBt(rb->getAngularVelocity());
        s.preCom = fromBt(com);
    }
}

// Carries results from Bullet to Transforms, turning the centre of mass pose back into the
// object's. It stamps each pose it writes, or syncPoses would take it for an outside move and wake
// the body again.
void PhysicsWorld::writeBack() {
    for (Rigidbody* b : bodies_) {
        BodyState& s = *b->state_;
        if (!s.inWorld) continue;
        btRigidBody* rb = s.rb.get();
        if (b->isKinematic_) {
            // For a kinematic body the Transform leads; it is written just when applyBodyInputs
            // carried out a requested move.
            if (!s.moved) continue;
            s.moved = false;
            const btTransform& t = rb->getWorldTransform();
            Quaternion rot = fromBt(t.getRotation());
            b->transform()->SetPositionAndRotation(fromBt(t.getOrigin()) - rot * s.comUsed, rot);
            s.poseStamp = PoseStamp(b->transform());
            continue;
        }
        btVector3 w = rb->getAngularVelocity();
        float maxW = b->maxAngularVelocity_;
        // Shortens the spin to the limit and keeps its axis: 14 rad/s with a limit of 7 is halved.
        if (w.length2() > maxW * maxW) rb->setAngularVelocity(w * (maxW / w.length()));
        if (!rb->isActive()) continue;
        const btTransform& t = rb->getWorldTransform();
        Quaternion rot = fromBt(t.getRotation());
        Vector3 pos = fromBt(t.getOrigin()) - rot * s.comUsed;
        // One NaN would spread through the Transform to whatever hangs below it, so the last good
        // pose is restored and both velocities are cleared.
        if (!finite(pos) || !std::isfinite(rot.w) || !finite(fromBt(rb->getLinearVelocity()))) {
            Debug::LogWarning("Physics: ", b->gameObject()->name(), " got an invalid pose; put back and stopped");
            rot = s.lastGoodRot;
            pos = s.lastGoodPos;
            btTransform good;
            good.setRotation(toBt(rot));
            good.setOrigin(toBt(pos + rot * s.comUsed));
            rb->setWorldTransform(good);
            rb->setInterpolationWorldTransform(good);
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
        }
        Transform* tr = b->transform();
        tr->SetPositionAndRotation(pos, rot);
        s.poseStamp = PoseStamp(tr);
        s.lastGoodPos = pos;
        s.lastGoodRot = rot;
    }
}

void PhysicsWorld::step(float dt) {
    // Written as !(dt > 0) so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    flush();
    Joint::HoldAll();
    syncPoses();
    applyBodyInputs(dt);
    // Boxes must match the new poses before the wheels cast their rays, or a ray could miss ground
    // that has just moved.
    world_->updateAabbs();
    for (Rigidbody* b : bodies_)
        if (b->state_->inWorld && !b->state_->wheels.empty()) WheelSolver::Step(*b, dt);
    // With zero substeps Bullet advances by exactly dt in one go, without collecting leftover
    // time.
    world_->stepSimulation(dt, 0, dt);
    ++stepCount_;
    writeBack();
    // Transforms and Bullet agree now, so a query in the same frame finds its key already synced.
    lastSyncFrame_ = long(Time::frameCount()) * 1000003L + long(stepCount_);
    // Contacts are handed out last, when Transforms already hold the new poses.
    collectContacts();
    dispatchContacts();
}

void PhysicsWorld::fixedStep(float dt) { step(dt); }

}  // namespace eng
