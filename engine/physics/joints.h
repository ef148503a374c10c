// Joints between two simulated bodies: this object's body and `connectedBody`. The anchor is
// a point in this object's space where the two are held together, and `axis` (in the same
// space) the joint's main axis. A cone-twist joint lets the connected part swing inside a
// cone round the axis and twist about it (shoulders, hips, necks); a hinge turns about the
// axis between two angles (knees, elbows, doors). The joint takes hold once both bodies
// are in the world, and lets go when either body or the joint is switched off.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/math.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace eng {

template <class T>
class TypeBuilder;
class Rigidbody;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Handle<Rigidbody> connectedBody;
    Vector3 anchor{};
    Vector3 axis{0, -1, 0};

    bool holding() const { return constraint_ != nullptr; }
    void OnEnable() override;
    void OnDisable() override;

    // The world's side: joints take hold before a step, and drop a body that leaves.
    static void HoldAll();
    static void BodyGone(const Rigidbody* body);

protected:
    virtual std::unique_ptr<btTypedConstraint> make(btRigidBody& a, btRigidBody& b, const btTransform& inA,
                                                   const btTransform& inB) const = 0;

private:
    void hold();
    void release();
    std::unique_ptr<btTypedConstraint> constraint_;
    const Rigidbody* a_ = nullptr;
    const Rigidbody* b_ = nullptr;
};

class ConeTwistJoint final : public Joint {
public:
    float swingSpan1 = 60, swingSpan2 = 60, twistSpan = 30;  // degrees
    static void declare(TypeBuilder<ConeTwistJoint>& t);

protected:
    std::unique_ptr<btTypedConstraint> make(btRigidBody& a, btRigidBody& b, const btTransform& inA,
                                           const btTransform& inB) const override;
};

class HingeJoint final : public Joint {
public:
    float lowLimit = -90, highLimit = 0;  // degrees
    static void declare(TypeBuilder<HingeJoint>& t);

protected:
    std::unique_ptr<btTypedConstraint> make(btRigidBody& a, btRigidBody& b, const btTransform& inA,
                                           const btTransform& inB) const override;
};

}  // namespace eng
