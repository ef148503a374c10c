// A simulated body. Its colliders are those on its object and on child objects that have
// no body of their own. Velocities are world-space metres and radians per second.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/types.h"

namespace eng {

template <class T>
class TypeBuilder;
struct BodyState;

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool on);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }
    int constraints() const { return constraints_; }
    void setConstraints(int flags);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float w);

    // Body-local centre of mass; set explicitly it stays until ResetCenterOfMass.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(Vector3 c);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);
    // Velocity of the body at a world point.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic bodies move there during the next step (their contacts see the motion);
    // other bodies are placed there at once.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion r);

    // Forces act during the next step; impulses and velocity changes are applied at its
    // start, so velocity() reads the change only after the step.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Pushes away from `explosionPosition`, fading to zero at `radius` (no fade with radius
    // 0), from a point `upwardsModifier` metres below the centre so the push also lifts.
    void AddExplosionForce(float force, Vector3 explosionPosition, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    static void declare(TypeBuilder<Rigidbody>& t);
    BodyState* state() const { return state_.get(); }

private:
    friend class PhysicsWorld;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    int constraints_ = FreezeNone;
    float maxAngularVelocity_ = 7;
    Vector3 centerOfMass_{};
    bool customCenterOfMass_ = false;
    std::unique_ptr<BodyState> state_;
};

}  // namespace eng
