// Small rigid-body behaviours for props and effects: a prop held still until a chasing car
// touches it, bodies thrown as they appear (wrecks, debris), a body stopped each time it comes
// back, a speed cap, and a ragdoll's push.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Collider;
class Rigidbody;
}

class Pushable : public eng::Component {
public:
    eng::Handle<eng::Rigidbody> rb;
    bool collided = false;

    void Start() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};

class LimitVelocity : public eng::Component {
public:
    eng::Handle<eng::Rigidbody> rb;
    float velLimit = 40;

    void Start() override;
    void Update() override;
};

// Thrown forward as it appears.
class crashedCar : public eng::Component {
public:
    eng::Handle<eng::Rigidbody> rb;
    float thrust = 0;

    void Start() override;
};

// Thrown and spun as it appears, its collider held back while it rises so that it does not
// catch on whatever it was thrown from.
class Forcing : public eng::Component {
public:
    eng::Handle<eng::Rigidbody> rb;
    eng::Vector3 dir{0, 1, 0};
    int force = 1;
    eng::Vector3 torqueDir{0, 0, 1};
    int torque = 1;
    bool randomize = false;
    bool controlCollider = false;
    eng::Handle<eng::Collider> colli;

    void Start() override;
    void Update() override;
};

// Stopped dead each time it is switched on, so that a body coming back keeps no motion.
class ZeroVelocity : public eng::Component {
public:
    eng::Handle<eng::Rigidbody> rb;

    void OnEnable() override;
};

class RagdollForceCS : public eng::Component {
public:
    eng::Handle<eng::Rigidbody> rb;

    void Start() override;
    // Throws the body along the player's car's travel and up, harder the faster the car goes.
    void Push(int force);
};
