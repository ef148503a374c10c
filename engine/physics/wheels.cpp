// Wheel colliders. Each grounded wheel is a contact with a sprung load; grip is solved with
// a few sequential impulse passes so that it stays stable at large steps and heavy loads:
// the tyre sticks up to the peak of its friction curve and slides on the rest of it.
#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/box_ray.h"
#include "engine/physics/wheel_solver.h"
#include "engine/physics/world.h"

namespace eng {

namespace {

constexpr int kPasses = 4;
constexpr float kMinRollSpeed = 1.0f;  // m/s: slips are measured against at least this speed

// Eases from y0 to y1 with a flat slope at both ends, so the curve has no kink where its two
// pieces meet at the peak. x1 must differ from x0; Evaluate calls this just for pieces of positive
// width. With the default forward curve, slip 0.2 lies halfway between 0 and 0.4 and gives 0.5.
float hermite(float x0, float y0, float x1, float y1, float x) {
    float t = (x - x0) / (x1 - x0);
    float s = t * t * (3 - 2 * t);
    return y0 + (y1 - y0) * s;
}

// Closest-hit ray with two routes to a hit: boxes are solved by hitBox during the broadphase walk,
// other shapes by Bullet through addSingleResult. Both shorten the same m_closestHitFraction, so
// the nearer hit wins whichever route found it.
struct RayToGround final : btCollisionWorld::ClosestRayResultCallback {
    const Rigidbody* own;
    uint32_t layers;
    Collider* hit = nullptr;
    RayToGround(const btVector3& from, const btVector3& to, const Rigidbody* body, uint32_t mask)
        : ClosestRayResultCallback(from, to), own(body), layers(mask) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the default cast is a few mm off
    }
    // Returning false for a box after hitBox has handled it keeps Bullet from testing the same box
    // again with its own cast.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* info = static_cast<const ProxyInfo*>(co->getUserPointer());
        if (!info || info->trigger || info->body == own || !info->detect || !(info->layers & layers)) return false;
        if (!IsBoxObject(co)) return true;
        // Bullet asks this from its ray walk on this very callback, so the box hit is ours to keep.
        const_cast<RayToGround*>(this)->hitBox(co);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound shape Bullet passes the child index in m_triangleIndex, and colliderOf
        // turns it into the collider that was hit.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::get().colliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction discards this hit without shortening the ray, so ground
        // behind it can still be found.
        if (!accepts(c)) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }

private:
    // The proxy of a body carries the layers of all its colliders together, so the collider that
    // was hit is checked again by its own layer.
    bool accepts(const Collider* c) const {
        return c && !c->isTrigger() && (LayerMask::Bit(c->gameObject()->layer()) & layers);
    }
    // A wheel whose ray starts inside the ground touches it at once, so it still pushes out.
    void hitBox(const btCollisionObject* co) {
        Collider* c = PhysicsWorld::get().colliderOf(co, -1);
        BoxRayHit box;
        if (!accepts(c) || !RayBox(co, m_rayFromWorld, m_rayToWorld, box) || box.fraction >= m_closestHitFraction) return;
        // The base class fields are filled by hand, as Bullet would do for its own hits: hasHit()
        // looks at m_collisionObject, and the shorter fraction cuts off later candidates that are
        // farther away.
        m_closestHitFraction = box.fraction;
        m_collisionObject = co;
        m_hitNormalWorld = box.normal;
        m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, box.fraction);
        hit = c;
    }
};

// One grounded wheel during a step. The acc fields are running impulse totals over the passes;
// limits apply to these totals and not to a single pass, so a later pass can take back what an
// earlier one gave too much.
struct Contact {
    WheelCollider* wheel;
    btRigidBody* ground = nullptr;  // a dynamic body under the wheel
    btVector3 at, fwd, side, up;
    float load = 0;          // suspension impulse this step
    float maxLat = 0, maxLong = 0;
    float accLat = 0, accLong = 0, accBrake = 0;
    float inertia = 1;
};

btVector3 relVel(btRigidBody* rb, btRigidBody* ground, const btVector3& at) {
    btVector3 v = rb->getVelocityInLocalPoint(at - rb->getCenterOfMassPosition());
    if (ground) v -= ground->getVelocityInLocalPoint(at - ground->getCenterOfMassPosition());
    return v;
}

// Equal and opposite impulses, so a car standing on a dynamic body presses on it. Static and
// kinematic ground comes in as null and takes no impulse.
void push(btRigidBody* rb, btRigidBody* ground, const btVector3& impulse, const btVector3& at) {
    rb->applyImpulse(impulse, at - rb->getCenterOfMassPosition());
    if (ground) ground->applyImpulse(-impulse, at - ground->getCenterOfMassPosition());
}

// Speed change at the point along `dir` per unit of impulse; its inverse is the mass felt there.
// Pushing a 1000 kg body through its centre gives 0.001, and an equal body as ground raises that
// to 0.002, a felt mass of 500 kg.
float denom(btRigidBody* rb, btRigidBody* ground, const btVector3& at, const btVector3& dir) {
    float d = rb->computeImpulseDenominator(at, dir);
    if (ground) d += ground->computeImpulseDenominator(at, dir);
    return d;
}

// Grip limit: the curve's peak while the tyre holds, the curve itself once it slides.
float gripLimit(const WheelFrictionCurve& c, float slip) {
    float s = std::fabs(slip);
    // The caller multiplies by stiffness itself, so the copy has it set to 1 to keep it from
    // counting twice. With the default sideways curve a slip of 0.1 gives the peak of 1.0, and
    // 0.35, halfway down the falling piece, gives 0.875.
    WheelFrictionCurve shape = c;
    shape.stiffness = 1;
    float mu = s <= c.extremumSlip ? c.extremumValue : shape.Evaluate(s);
    return std::max(0.0f, mu);
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    float v;
    if (s <= extremumSlip) v = extremumSlip > 0 ? hermite(0, 0, extremumSlip, extremumValue, s) : extremumValue;
    else if (s < asymptoteSlip) v = hermite(extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, s);
    else v = asymptoteValue;
    return v * stiffness;
}

// Works in three loops: the first casts each wheel's ray and applies its suspension at once, the
// second iterates brake and grip over the contacts gathered, the third advances the spin angles.
// The body's state and Bullet body must exist, which PhysicsWorld::step ensures by checking
// inWorld first.
void WheelSolver::Step(Rigidbody& body, float dt) {
    BodyState& s = *body.state();
    btRigidBody* rb = s.rb.get();
    if (body.isKinematic()) return;
    PhysicsWorld& world = PhysicsWorld::get();
    Contact contacts[16];
    int count = 0;
    bool touched = false;

    for (WheelCollider* w : s.wheels) {
        if (!w->isActiveAndEnabled()) continue;
        Transform* t = w->transform();
        Vector3 up = t->up();
        Vector3 top = t->TransformPoint(w->center_);
        float r = w->radius_, travel = w->suspensionDistance_;
        // Inertia of a solid disc, half of mass times radius squared: the default 20 kg and 0.5 m
        // give 2.5. The floor keeps the divisions below finite.
        float inertia = std::max(1e-3f, 0.5f * w->mass_ * r * r);
        w->angularVelocity_ += w->motorTorque_ / inertia * dt;
        // The factor is capped at 1, so heavy damping brings the wheel to rest but cannot turn it
        // backwards.
        w->angularVelocity_ -= w->angularVelocity_ * std::min(1.0f, w->wheelDampingRate_ * dt / inertia);

        uint32_t layers = world.collideMask[std::clamp(w->gameObject()->layer(), 0, 31)];
        btVector3 from = toBt(top), to = toBt(top - up * (travel + r));
        RayToGround ray(from, to, &body, layers);
        world.rayTest(from, to, ray);
        if (!ray.hasHit() || !ray.hit) {
            w->grounded_ = false;
            w->compression_ = 0;
            w->hit_ = WheelHit{};
            // A braked wheel in the air stops spinning.
            float stop = w->brakeTorque_ * dt / inertia;
            // The brake removes at most `stop` from the speed and lands on zero when less is left.
            // With a stop of 2, a speed of 1.5 becomes 0 and -5 becomes -3.
            w->angularVelocity_ = std::fabs(w->angularVelocity_) <= stop ? 0 : w->angularVelocity_ - std::copysign(stop, w->angularVelocity_);
            continue;
        }
        float dist = float(ray.m_closestHitFraction) * (travel + r);
        // With 0.3 m of travel and a 0.5 m radius the ray is 0.8 m long. A hit at fraction 0.75 is
        // 0.6 m away and means 0.2 m of compression; at 0.5 it would be 0.4 m, which is clamped to
        // 0.3 with 0.1 of overshoot for the bump stop.
        float comp = travel + r - dist;  // compression from full extension
        float overshoot = std::max(0.0f, comp - travel);
        comp = std::clamp(comp, 0.0f, travel);
        btVector3 n = ray.m_hitNormalWorld.normalized();
        btVector3 at = ray.m_hitPointWorld;
        btVector3 upB = toBt(up);
        btRigidBody* ground = nullptr;
        if (PhysicsObject* gp = ray.hit->physicsObject(); gp && gp->body && gp->body->state() && !gp->body->isKinematic())
            ground = gp->body->state()->rb.get();

        // Suspension: spring to the target point, damper made implicit so that stiff
        // dampers on light bodies cannot overshoot, and a bump stop at full compression.
        btVector3 app = at + upB * w->forceAppPointDistance_;
        float mUp = 1.0f / std::max(1e-9f, denom(rb, ground, app, upB));
        float closing = -float(relVel(rb, ground, app).dot(upB));
        const JointSpring& sp = w->suspensionSpring_;
        float target = std::clamp(sp.targetPosition, 0.0f, 1.0f) * travel;
        // Negative when the wheel hangs below its rest point, but the sum is floored at zero below
        // because the suspension can't pull the body down. With the defaults, 0.2 m of compression
        // is 0.05 past the target and gives 35 newton seconds in a 0.02 s step.
        float springJ = sp.spring * (comp - target) * dt;
        float bdt = sp.damper * dt;
        // As the damper grows this approaches mUp * closing, the impulse that just stops the
        // motion. For bdt 90, mUp 250 and a closing speed of 1 it is about 66 instead of 90.
        float damperJ = bdt * closing / (1.0f + bdt / mUp);
        float j = std::max(0.0f, springJ + damperJ);
        // The bump stop cancels the remaining closing speed and adds enough to undo a fifth of the
        // overshoot in one step: 0.1 m at 0.02 s asks for 1 m/s.
        if (overshoot > 0) j += mUp * (std::max(0.0f, closing) + overshoot * 0.2f / dt);
        if (!std::isfinite(j)) j = 0;
        // Along the ground normal: a tilted body is not pushed sideways on flat ground.
        push(rb, ground, n * (j * std::max(0.0f, float(n.dot(upB)))), app);
        touched = touched || j > 0;

        Quaternion steer = Quaternion::AngleAxis(w->steerAngle_, up);
        Vector3 f3 = steer * t->forward();
        btVector3 fwd = toBt(f3);
        // Takes the part along the normal out of the heading, so that drive and brake impulses run
        // along the surface on slopes.
        fwd = (fwd - n * fwd.dot(n));
        if (fwd.length2() < 1e-8f) fwd = toBt(f3);
        fwd.normalize();
        btVector3 side = n.cross(fwd).normalized();

        // Read after the suspension push, so the slips include what that push did to the body.
        btVector3 v = relVel(rb, ground, at);
        float vLong = float(v.dot(fwd)), vLat = float(v.dot(side));
        float ref = std::max(std::fabs(vLong), kMinRollSpeed);
        // Positive when the tyre surface outruns the ground: 12 m/s over a road passing at 10
        // gives 0.2. Near standstill the divisor stays at kMinRollSpeed, so 0.3 m/s of wheelspin
        // reads as 0.3 and not as a huge slip.
        float fSlip = (w->angularVelocity_ * r - vLong) / ref;
        float sSlip = std::atan2(vLat, ref);

        w->grounded_ = true;
        w->compression_ = comp;
        w->hit_.point = fromBt(at);
        w->hit_.normal = fromBt(n);
        w->hit_.forwardDir = fromBt(fwd);
        w->hit_.sidewaysDir = fromBt(side);
        w->hit_.force = j / dt;
        w->hit_.forwardSlip = fSlip;
        w->hit_.sidewaysSlip = sSlip;
        w->hit_.collider = ray.hit;

        // The array bounds the grip passes to sixteen wheels; suspension and hit data are already
        // done for a wheel beyond that.
        if (count < 16) {
            Contact& c = contacts[count++];
            c = Contact{};
            c.wheel = w;
            c.ground = ground;
            c.at = at;
            c.fwd = fwd;
            c.side = side;
            c.up = upB;
            c.load = j;
            // The grip budget is friction coefficient times suspension impulse, fixed here for all
            // passes. A load of 35 at a coefficient of 1 allows up to 35 either way, and an
            // unloaded wheel gets no grip.
            c.maxLat = gripLimit(w->sidewaysFriction_, sSlip) * w->sidewaysFriction_.stiffness * j;
            c.maxLong = gripLimit(w->forwardFriction_, fSlip) * w->forwardFriction_.stiffness * j;
            c.inertia = inertia;
        }
    }

    // Grip and brakes, a few passes so that the wheels share the work.
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int i = 0; i < count; ++i) {
            Contact& c = contacts[i];
            WheelCollider* w = c.wheel;
            float r = w->radius_;
            // Brake: holds the wheel still up to the brake torque.
            if (w->brakeTorque_ > 0) {
                float want = -w->angularVelocity_ * c.inertia;
                float limit = w->brakeTorque_ * dt;
                // The total brake impulse is clamped, so four passes brake no harder than one. A
                // wheel at 8 rad/s with inertia 2.5 wants -20; with a limit of 10 it gets -10 and
                // drops to 4 rad/s.
                float next = std::clamp(c.accBrake + want, -limit, limit);
                w->angularVelocity_ += (next - c.accBrake) / c.inertia;
                c.accBrake = next;
            }
            // Rolling: road and wheel surface speeds meet.
            btVector3 v = relVel(rb, c.ground, c.at);
            float slipSpeed = float(v.dot(c.fwd)) - w->angularVelocity_ * r;
            // An impulse at the contact changes both the body's speed and the wheel's spin, so the
            // wheel adds r * r / inertia to the body's share.
            float mLong = 1.0f / std::max(1e-9f, denom(rb, c.ground, c.at, c.fwd) + r * r / c.inertia);
            float nextL = std::clamp(c.accLong - slipSpeed * mLong, -c.maxLong, c.maxLong);
            float dL = nextL - c.accLong;
            c.accLong = nextL;
            push(rb, c.ground, c.fwd * dL, c.at);
            // The reaction to the road impulse: what pushes the car forward slows the wheel, and
            // what brakes the car spins the wheel up.
            w->angularVelocity_ -= dL * r / c.inertia;
            // Sideways: the tyre resists sliding across.
            v = relVel(rb, c.ground, c.at);
            // Velocity was read again above because the rolling impulse has just changed it.
            float lat = float(v.dot(c.side));
            float mLat = 1.0f / std::max(1e-9f, denom(rb, c.ground, c.at, c.side));
            float nextS = std::clamp(c.accLat - lat * mLat, -c.maxLat, c.maxLat);
            push(rb, c.ground, c.side * (nextS - c.accLat), c.at);
            c.accLat = nextS;
        }
    }
    // Bullet does not integrate a sleeping body, so one with a grounded wheel is kept awake to let
    // the impulses take effect.
    if (touched || count) rb->activate();

    for (WheelCollider* w : s.wheels) {
        if (!std::isfinite(w->angularVelocity_)) w->angularVelocity_ = 0;
        // Wrapping keeps the angle small enough for float precision over long drives. fmod keeps
        // the sign, so backward rolling gives angles down to -360.
        w->spinAngle_ = std::fmod(w->spinAngle_ + w->angularVelocity_ * dt * kRad2Deg, 360.0f);
    }
}

// ------------------------------------------------------------------ the component

WheelCollider::WheelCollider() = default;

// NaN, infinity and anything up to 0.01 become 0.01, so the ray length and the wheel inertia stay
// above zero.
void WheelCollider::setRadius(float r) { radius_ = std::isfinite(r) && r > 0.01f ? r : 0.01f; }
void WheelCollider::setSuspensionDistance(float d) { suspensionDistance_ = std::isfinite(d) && d > 0 ? d : 0; }
void WheelCollider::setSuspensionSpring(const JointSpring& s) {
    suspensionSpring_.spring = std::isfinite(s.spring) ? std::max(0.0f, s.spring) : 0;
    suspensionSpring_.damper = std::isfinite(s.damper) ? std::max(0.0f, s.damper) : 0;
    suspensionSpring_.targetPosition = std::isfinite(s.targetPosition) ? std::clamp(s.targetPosition, 0.0f, 1.0f) : 0.5f;
}
void WheelCollider::setMass(float m) { mass_ = std::isfinite(m) && m > 0.01f ? m : 0.01f; }
void WheelCollider::setForwardFriction(const WheelFrictionCurve& c) { forwardFriction_ = c; }
void WheelCollider::setSidewaysFriction(const WheelFrictionCurve& c) { sidewaysFriction_ = c; }
void WheelCollider::setMotorTorque(float t) { motorTorque_ = std::isfinite(t) ? t : 0; }
void WheelCollider::setBrakeTorque(float t) { brakeTorque_ = std::isfinite(t) ? std::max(0.0f, t) : 0; }
void WheelCollider::setSteerAngle(float d) { steerAngle_ = std::isfinite(d) ? d : 0; }

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2 * kPi); }

// An equal share whatever the wheel's place on the body: 1200 kg on four wheels gives 300. Zero
// without a body or before the wheel has been put on the body's list by a flush.
float WheelCollider::sprungMass() const {
    Rigidbody* b = attachedRigidbody();
    if (!b || !b->state() || b->state()->wheels.empty()) return 0;
    return b->mass() / float(b->state()->wheels.size());
}

// `hit` is left untouched when the wheel is in the air.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    Transform* t = transform();
    Vector3 up = t->up();
    // At full extension the wheel sits suspensionDistance below `center`; compression brings it
    // back up. With 0.3 m of travel and 0.2 m of compression it is drawn 0.1 m below.
    position = t->TransformPoint(center_) - up * (suspensionDistance_ - compression_);
    // The rightmost rotation acts first: the wheel spins about its own axle, then steers, then
    // follows the object. Another order would make a steered wheel wobble as it rolls.
    rotation = t->rotation() * Quaternion::AngleAxis(steerAngle_, Vector3::up()) *
               Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

}  // namespace eng
