// A guided missile: dropped or thrown first, it ignites its smoke, starts its motor and steers
// toward the player's car, and blows up on the car, the ground or a default-layer object. One
// that hits nothing destroys itself when its life is over.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class ParticleSystem;
class Rigidbody;
}  // namespace eng

class Missile : public eng::Component {
public:
    eng::Handle<eng::ParticleSystem> mySmoke;
    float speed = 10;
    float initSpeed = 0;
    float acceleration = 2;
    eng::Handle<eng::Rigidbody> rb;
    eng::TemplateRef deathPrefab;
    int damage = 1;
    float homingSpeed = 0.4f;
    float detonateTime = 0.5f;
    eng::Vector3 targetPos;
    eng::Handle<eng::Transform> target;
    eng::Quaternion targetRotation;
    bool homing = false;
    bool detonated = false;
    bool homingActivated = false;
    float life = 15;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider* other) override;

    void Ignite();
    void Detonate() { detonated = true; }

private:
    void Touch(eng::Collider* other);
};
