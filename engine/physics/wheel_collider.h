// A wheel on a suspension, for cars. The wheel is a ray cast along the object's down axis
// from `center` over `suspensionDistance` plus `radius`; where it touches ground it pushes
// the body up with a spring and damper and grips through two friction curves. The wheel
// spins under motor and brake torque and the grip of the road.
#pragma once

#include "engine/physics/collider.h"

namespace eng {

// Grip as a function of slip: rises to (extremumSlip, extremumValue), falls to
// (asymptoteSlip, asymptoteValue) and stays there; everything is scaled by stiffness.
// Values are friction coefficients (force over the wheel's load).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    float Evaluate(float slip) const;
};

struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;  // rest point: 0 fully extended, 1 fully compressed
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0;          // suspension force, newtons
    float forwardSlip = 0;    // (wheel surface speed - ground speed) / ground speed
    float sidewaysSlip = 0;   // slip angle, radians (signed, + when sliding to the wheel's right)
    Collider* collider = nullptr;
};

class WheelCollider final : public Collider {
public:
    WheelCollider();

    Vector3 center() const { return center_; }
    void setCenter(Vector3 c) { center_ = c; }
    float radius() const { return radius_; }
    void setRadius(float r);
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float d);
    JointSpring suspensionSpring() const { return suspensionSpring_; }
    void setSuspensionSpring(const JointSpring& s);
    float mass() const { return mass_; }
    void setMass(float m);
    float wheelDampingRate() const { return wheelDampingRate_; }
    void setWheelDampingRate(float r) { wheelDampingRate_ = r < 0 ? 0 : r; }
    float forceAppPointDistance() const { return forceAppPointDistance_; }
    void setForceAppPointDistance(float d) { forceAppPointDistance_ = d; }
    WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
    void setForwardFriction(const WheelFrictionCurve& c);
    WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
    void setSidewaysFriction(const WheelFrictionCurve& c);

    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float t);
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float t);
    float steerAngle() const { return steerAngle_; }  // degrees about the object's up axis
    void setSteerAngle(float degrees);

    float rpm() const;
    bool isGrounded() const { return grounded_; }
    // Mass the wheel carries: the body's mass shared among its wheels.
    float sprungMass() const;
    // False when the wheel touches nothing.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel model goes: suspension travel, steering and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    static void declare(TypeBuilder<WheelCollider>& t);

private:
    friend class WheelSolver;
    friend class PhysicsWorld;
    Vector3 center_{};
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring suspensionSpring_;
    float mass_ = 20;
    float wheelDampingRate_ = 0.25f;
    float forceAppPointDistance_ = 0;
    WheelFrictionCurve forwardFriction_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;

    // Simulation state.
    float angularVelocity_ = 0;   // radians per second about the axle
    float spinAngle_ = 0;         // degrees
    float compression_ = 0;       // metres from full extension
    bool grounded_ = false;
    WheelHit hit_;
};

}  // namespace eng
