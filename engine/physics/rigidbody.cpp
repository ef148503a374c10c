// Rigidbody: settings go straight to the Bullet body; forces wait for the next step.
#include "engine/physics/rigidbody.h"

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/world.h"

namespace eng {

namespace {
// The Bullet body behind a component, or null when there is none or it is not in the world.
// Pending changes are flushed first, so callers see a body that matches the current settings. The
// state is read again afterwards because the flush may have changed it.
btRigidBody* live(const Rigidbody* b) {
    BodyState* s = b->state();
    if (!s) return nullptr;
    PhysicsWorld::get().flush();
    s = b->state();
    return s && s->rb && s->inWorld ? s->rb.get() : nullptr;
}

// Keeps NaN and infinity out of the simulation, where one bad value would spread through
// velocities and contacts. The caller drops the whole call when this returns false.
bool checked(Vector3 v, const Rigidbody* b, const char* what) {
    if (finite(v)) return true;
    Debug::LogWarning("Physics: ", b->gameObject()->name(), " was given an invalid ", what, "; ignored");
    return false;
}
}  // namespace

// Defined here and not in the header because state_ owns a BodyState, which the header only
// forward-declares; destroying it needs the full type.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// The flag must be settled before the world is told about the body. A centre of exactly zero in
// scene data cannot be told from none given, so it does not count as custom.
void Rigidbody::OnEnable() {
    // A centre of mass given by scene data counts as set by hand.
    if (centerOfMass_.sqrMagnitude() > 0) customCenterOfMass_ = true;
    PhysicsWorld::get().bodyEnabled(this);
}
void Rigidbody::OnDisable() { PhysicsWorld::get().bodyDisabled(this); }

void Rigidbody::setMass(float m) {
    if (!std::isfinite(m) || m <= 0) {
        Debug::LogWarning("Physics: ", gameObject()->name(), " was given a mass of ", m, "; using 1e-7");
        m = 1e-7f;
    }
    // Tested after the correction above, so giving a bad mass twice does no work the second time,
    // though it warns again.
    if (m == mass_) return;
    float old = mass_;
    mass_ = m;
    // A mass change keeps the motion: scale the inertia instead of rebuilding the body.
    if (BodyState* s = state_.get(); s && s->rb && !s->dirty && !isKinematic_) {
        btVector3 inv = s->rb->getInvInertiaDiagLocal();
        btVector3 inertia(inv.x() ? old / inv.x() : 0, inv.y() ? old / inv.y() : 0, inv.z() ? old / inv.z() : 0);
        inertia /= old;
        s->rb->setMassProps(m, inertia * m);
        // setMassProps changes only the local inertia; the world-space inverse that torques and
        // contacts use has to be refreshed from it.
        s->rb->updateInertiaTensor();
    } else {
        // No current dynamic body to adjust, so the world is asked to pick up the new mass later.
        PhysicsWorld::get().bodyChanged(this);
    }
}

// Negative, infinite and NaN values all become 0. The number is only stored here; the Bullet body
// is not touched.
void Rigidbody::setDrag(float d) { drag_ = std::isfinite(d) && d > 0 ? d : 0; }
void Rigidbody::setAngularDrag(float d) { angularDrag_ = std::isfinite(d) && d > 0 ? d : 0; }

void Rigidbody::setUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    if (BodyState* s = state_.get(); s && s->rb) {
        btRigidBody* rb = s->rb.get();
        if (on) {
            // The flag keeps Bullet from handing the world gravity to this body again. It covers
            // later changes only, so the body's own gravity has to be set beside it in both
            // branches.
            rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(toBt(PhysicsWorld::get().gravity));
        } else {
            rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(btVector3(0, 0, 0));
        }
        // A sleeping body is not integrated, so without this one resting in mid-air would not
        // start to fall.
        rb->activate();
    }
}

void Rigidbody::setIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    PhysicsWorld::get().bodyChanged(this);
    // Flushed at once, so calls right after this one already meet a body of the new kind.
    // setDetectCollisions leaves its change to the next flush.
    PhysicsWorld::get().flush();
}

void Rigidbody::setDetectCollisions(bool on) {
    if (on == detectCollisions_) return;
    detectCollisions_ = on;
    PhysicsWorld::get().bodyChanged(this);
}

void Rigidbody::setConstraints(int flags) {
    constraints_ = flags;
    if (BodyState* s = state_.get(); s && s->rb) {
        int c = flags;
        // A factor of 0 cancels motion along that axis and 1 leaves it free. FreezePositionX with
        // FreezePositionZ gives (0, 1, 0), a body that can only move up and down.
        s->rb->setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
        s->rb->setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    }
}

void Rigidbody::setMaxAngularVelocity(float w) { maxAngularVelocity_ = std::isfinite(w) && w > 0 ? w : 0; }

void Rigidbody::setCenterOfMass(Vector3 c) {
    if (!checked(c, this, "centre of mass")) return;
    centerOfMass_ = c;
    customCenterOfMass_ = true;
    PhysicsWorld::get().bodyChanged(this);
    PhysicsWorld::get().flush();
}

// centerOfMass_ keeps its old value in this call; clearing the flag only stops it from counting as
// set by hand.
void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    PhysicsWorld::get().bodyChanged(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // The body's own position is preferred; without a live body the local centre is carried
    // through the transform instead.
    if (btRigidBody* rb = live(this)) return fromBt(rb->getCenterOfMassPosition());
    return transform()->TransformPoint(centerOfMass_);
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* rb = live(this);
    return rb ? fromBt(rb->getLinearVelocity()) : Vector3{};
}

void Rigidbody::setVelocity(Vector3 v) {
    if (!checked(v, this, "velocity")) return;
    if (btRigidBody* rb = live(this)) {
        if (isKinematic_) return;
        // Bullet stores a velocity as given, so the factor is applied here to keep frozen axes
        // still.
        rb->setLinearVelocity(toBt(v) * rb->getLinearFactor());
        // Setting zero does not wake a sleeping body, so code that stops a body every frame lets
        // it rest.
        if (v.sqrMagnitude() > 0) rb->activate();
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* rb = live(this);
    return rb ? fromBt(rb->getAngularVelocity()) : Vector3{};
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    if (!checked(w, this, "angular velocity")) return;
    if (btRigidBody* rb = live(this)) {
        if (isKinematic_) return;
        // Too fast a spin is shortened, not refused: with the default limit of 7, (0, 20, 0)
        // becomes (0, 7, 0).
        if (w.sqrMagnitude() > maxAngularVelocity_ * maxAngularVelocity_) w = w.normalized() * maxAngularVelocity_;
        rb->setAngularVelocity(toBt(w) * rb->getAngularFactor());
        if (w.sqrMagnitude() > 0) rb->activate();
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 p) const {
    btRigidBody* rb = live(this);
    // Bullet wants the point relative to the centre of mass but in world axes, hence a plain
    // subtraction and no rotation.
    return rb ? fromBt(rb->getVelocityInLocalPoint(toBt(p) - rb->getCenterOfMassPosition())) : Vector3{};
}

Vector3 Rigidbody::position() const {
    // A move still waiting is reported as if done, so reading the position after MovePosition
    // gives the target.
    if (BodyState* s = state_.get(); s && s->moveP) return s->movePos;
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    if (BodyState* s = state_.get(); s && s->moveR) return s->moveRot;
    return transform()->rotation();
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!checked(p, this, "position")) return;
    if (!state_) {
        transform()->setPosition(p);
        return;
    }
    // Only the latest target is kept: a second call before it is consumed replaces the first.
    state_->moveP = true;
    state_->movePos = p;
}

void Rigidbody::MoveRotation(Quaternion r) {
    // A NaN or infinity in one component makes the sum non-finite, so a single test covers all
    // four.
    if (!std::isfinite(r.x + r.y + r.z + r.w)) return;
    if (!state_) {
        transform()->setRotation(r);
        return;
    }
    state_->moveR = true;
    state_->moveRot = r.normalized();
}

// Requests add up in the body state until a step consumes them. Without a state they are dropped,
// not saved for later. Mass is applied at the time of the call: at mass 2, an acceleration of 3
// adds a force of 6 and an impulse of 10 adds 5 to the velocity.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (!checked(f, this, "force") || !state_ || isKinematic_) return;
    BodyState& s = *state_;
    switch (mode) {
        case ForceMode::Force: s.force += f; break;
        case ForceMode::Acceleration: s.force += f * mass_; break;
        case ForceMode::Impulse: s.deltaV += f / mass_; break;
        case ForceMode::VelocityChange: s.deltaV += f; break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(transform()->TransformDirection(f), mode); }

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (!checked(t, this, "torque") || !state_ || isKinematic_) return;
    BodyState& s = *state_;
    switch (mode) {
        case ForceMode::Force: s.torque += t; break;
        // Turned into the spin gained in one step, which avoids needing the inertia: 10 over a
        // step of 0.02 s adds 0.2.
        case ForceMode::Acceleration: s.deltaW += t * Time::fixedDeltaTime(); break;
        case ForceMode::Impulse:
            if (btRigidBody* rb = live(this)) s.deltaW += fromBt(rb->getInvInertiaTensorWorld() * toBt(t));
            break;
        case ForceMode::VelocityChange: s.deltaW += t; break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) { AddTorque(transform()->TransformDirection(t), mode); }

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 at, ForceMode mode) {
    if (!checked(f, this, "force") || !checked(at, this, "force position") || !state_ || isKinematic_) return;
    BodyState& s = *state_;
    switch (mode) {
        // The point is stored with the force instead of being reduced to a torque here. The two
        // mass-independent modes are multiplied by the mass, so each list holds a single kind of
        // value.
        case ForceMode::Force: s.pointForces.emplace_back(f, at); break;
        case ForceMode::Acceleration: s.pointForces.emplace_back(f * mass_, at); break;
        case ForceMode::Impulse: s.pointImpulses.emplace_back(f, at); break;
        case ForceMode::VelocityChange: s.pointImpulses.emplace_back(f * mass_, at); break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !checked(centre, this, "explosion centre")) return;
    Vector3 com = worldCenterOfMass();
    // The push comes from a point lowered by the modifier, so it lifts as well as pushes.
    Vector3 from = centre - Vector3::up() * upwardsModifier;
    Vector3 d = com - from;
    // Fading uses the real centre and direction the lowered one. With force 100, radius 10 and a
    // distance of 4, the fade is 0.6 and the push 60.
    float dist = Vector3::Distance(com, centre);
    if (radius > 0 && dist > radius) return;
    float fade = radius > 0 ? 1.0f - dist / radius : 1.0f;
    // A body right on the source has no direction to be pushed in, so it goes straight up.
    Vector3 dir = d.sqrMagnitude() > 1e-10f ? d.normalized() : Vector3::up();
    AddForce(dir * (force * fade), mode);
}

void Rigidbody::Sleep() {
    if (btRigidBody* rb = live(this)) {
        if (isKinematic_) return;
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        // Forced, because the ordinary setter leaves a body alone once its deactivation is
        // disabled. The velocities are cleared first so it does not resume old motion on waking.
        rb->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    // The argument makes Bullet activate kinematic bodies as well, which it would otherwise skip.
    if (btRigidBody* rb = live(this)) rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* rb = live(this);
    return rb && !isKinematic_ && rb->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace eng
