/*
 * Ties pairs of rigid bodies together with Bullet constraints, built late and dropped early.
 * Enabled joints sit in one shared list; HoldAll walks it and tries to build a constraint for
 * those without one, and BodyGone walks it to release those tied to a given body. The base class
 * works out the joint's frame in both bodies, and the subclasses' make turns the frames and the
 * limits in degrees into a Bullet constraint. A constraint must leave the world before it is
 * destroyed, which release sees to on each way out.
 */
#include "engine/physics/joints.h"

#include <algorithm>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/register.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"

namespace eng {

namespace {

// Kept inside a function so that the list exists at its first use, whatever the order of static
// initialisation. It does not own the joints, so they must take themselves out.
std::vector<Joint*>& live() {
    static std::vector<Joint*> joints;
    return joints;
}

// Null unless the body is enabled, has a state and a Bullet body, and is in the world: a
// constraint may not refer to a body the world does not hold.
btRigidBody* bodyInWorld(const Rigidbody* b) {
    BodyState* s = b && b->isActiveAndEnabled() ? b->state() : nullptr;
    return s && s->inWorld && s->rb ? s->rb.get() : nullptr;
}

constexpr float kRadians = 3.14159265f / 180.0f;

}  // namespace

Joint::Joint() = default;

// Repeats OnDisable's work, which does no harm if that already ran: release returns at once and
// there is nothing left to erase.
Joint::~Joint() {
    release();
    auto& all = live();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Joint::OnEnable() {
    auto& all = live();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Joint::OnDisable() {
    release();
    auto& all = live();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Joint::release() {
    if (!constraint_) return;
    // The world holds a plain pointer to the constraint, so it has to forget it before the reset
    // below frees it.
    if (btDiscreteDynamicsWorld* world = PhysicsWorld::get().world()) world->removeConstraint(constraint_.get());
    constraint_.reset();
    a_ = b_ = nullptr;
}

// The joint's frame in each body: at the anchor, its x axis along `axis` (Bullet's twist and
// hinge axes), given in the bodies' own frames, which sit at their centres of mass.
void Joint::hold() {
    const Rigidbody* own = GetComponent<Rigidbody>();
    const Rigidbody* other = connectedBody.get();
    btRigidBody* a = bodyInWorld(own);
    btRigidBody* b = bodyInWorld(other);
    // Not ready yet: constraint_ stays null and the next HoldAll tries again.
    if (!a || !b || a == b) return;
    const Transform* t = transform();
    btTransform world;
    world.setOrigin(toBt(t->TransformPoint(anchor)));
    const Vector3 along = t->TransformDirection(axis).normalized();
    // Turns x onto the axis by the shortest way; for the default (0, -1, 0) on an unrotated object
    // that is a quarter turn about z. A zero axis falls back to the object-independent right
    // vector.
    world.setRotation(shortestArcQuat(btVector3(1, 0, 0), toBt(along.sqrMagnitude() > 0 ? along : Vector3::right())));
    // Both frames come from one world frame, so the pose the bodies have at this moment is the
    // joint's zero angle.
    const btTransform inA = a->getWorldTransform().inverse() * world;
    const btTransform inB = b->getWorldTransform().inverse() * world;
    constraint_ = make(*a, *b, inA, inB);
    // The `true` turns off collisions between the two joined bodies.
    PhysicsWorld::get().world()->addConstraint(constraint_.get(), true);
    a_ = own;
    b_ = other;
}

void Joint::HoldAll() {
    for (Joint* j : live())
        if (!j->constraint_) j->hold();
}

// A released joint stays in the list, so HoldAll can take hold again once the body is back.
void Joint::BodyGone(const Rigidbody* body) {
    for (Joint* j : live())
        if (j->constraint_ && (j->a_ == body || j->b_ == body)) j->release();
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::make(btRigidBody& a, btRigidBody& b, const btTransform& inA,
                                                        const btTransform& inB) const {
    auto c = std::make_unique<btConeTwistConstraint>(a, b, inA, inB);
    // Bullet wants radians: a span of 60 becomes about 1.047.
    c->setLimit(swingSpan1 * kRadians, swingSpan2 * kRadians, twistSpan * kRadians);
    return c;
}

std::unique_ptr<btTypedConstraint> HingeJoint::make(btRigidBody& a, btRigidBody& b, const btTransform& inA,
                                                    const btTransform& inB) const {
    // Bullet's hinge turns about the frame's z axis: turn the frames so that z lies on `axis`.
    const btTransform toZ(btQuaternion(btVector3(0, 1, 0), -SIMD_HALF_PI));
    // Multiplied on the right, the turn happens inside the joint's frame and leaves the anchor
    // where it is.
    auto c = std::make_unique<btHingeConstraint>(a, b, inA * toZ, inB * toZ);
    c->setLimit(lowLimit * kRadians, highLimit * kRadians);
    return c;
}

void ConeTwistJoint::declare(TypeBuilder<ConeTwistJoint>& t) {
    t.field("connectedBody", &ConeTwistJoint::connectedBody).field("anchor", &ConeTwistJoint::anchor);
    t.field("axis", &ConeTwistJoint::axis).field("swingSpan1", &ConeTwistJoint::swingSpan1);
    t.field("swingSpan2", &ConeTwistJoint::swingSpan2).field("twistSpan", &ConeTwistJoint::twistSpan);
    t.readout("holding", &ConeTwistJoint::holding);
}

void HingeJoint::declare(TypeBuilder<HingeJoint>& t) {
    t.field("connectedBody", &HingeJoint::connectedBody).field("anchor", &HingeJoint::anchor);
    t.field("axis", &HingeJoint::axis).field("lowLimit", &HingeJoint::lowLimit).field("highLimit", &HingeJoint::highLimit);
    t.readout("holding", &HingeJoint::holding);
}

REGISTER_COMPONENT(ConeTwistJoint) { ConeTwistJoint::declare(t); }
REGISTER_COMPONENT(HingeJoint) { HingeJoint::declare(t); }

}  // namespace eng
