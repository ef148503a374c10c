// Small rigid-body behaviours for props and effects: a prop held still until a chasing car
// touches it, and a speed cap.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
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
