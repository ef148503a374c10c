// Area pushes that act once, at the first frame of the object they sit on: the player's
// shockwave that throws everything near the car away, and an explosion's push on its own
// pieces (debris flying apart) or on every body near it.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

class Shockwave : public eng::Component {
public:
    uint32_t mask = eng::LayerMask::Everything;
    bool fpSkilled = false;

    void Start() override;

    // Radius and push before the car's firepower is added.
    static constexpr float kRadius = 15, kPush = 20;
};

class AddExplosionForce : public eng::Component {
public:
    uint32_t mask = eng::LayerMask::Everything;
    float power = 60;
    float radius = 2.7f;
    float torque = 2;
    bool limitToMyHierarchy = true;

    void Start() override;

    void KillWalkers();
    // Each body once, however many of its colliders lie within reach.
    std::vector<eng::Rigidbody*> NearbyRigidbodies(eng::Vector3 center, float radius);
};
