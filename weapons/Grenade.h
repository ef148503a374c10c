// A thrown grenade or a bazooka rocket: launched each time its pooled copy is switched on,
// it explodes on its first contact once armed, or at its fuse, by placing a pooled damage
// object. A rocket may home on a point, a moving target or the enemy helicopter.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"
#include "engine/core/templates.h"

namespace eng {
class ParticleSystem;
class Rigidbody;
}  // namespace eng

class Grenade : public eng::Component {
public:
    int pooledExplo = 4;
    eng::Handle<eng::GameObject> myRoot;
    uint32_t mask = eng::LayerMask::Everything;
    uint32_t collisionMask = eng::LayerMask::Everything;
    eng::TemplateRef explosionPrefab;
    eng::Handle<eng::ParticleSystem> particleChild;
    bool manageParticle = true;
    eng::Handle<eng::Rigidbody> rb;
    float force = 100;
    float upDir = 0;
    float delay = 3.8f;
    bool randomizeDelay = false;
    float triggerDelay = 0;
    float birthTime = 0, readyTime = 0;
    float minMagnitude = 2;
    bool isDone = false;
    bool targetHelicopter = false;
    bool doDebug = false;
    bool homing = false, follow = false;
    eng::Handle<eng::Transform> target;
    eng::Vector3 homingPos;
    int travelSpeed = 35;
    float rotSpeed = 2;
    // A copy made for one shot (not pooled) removes itself when it has exploded.
    bool oneOff = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider* other) override;

    void setHoming(eng::Vector3 targetPos);
    void setHomingAndFollow(eng::Transform* followTarget);
    void TriggerReady();
    void Explode();

private:
    void Touch(eng::Collider* other, const char* how);
    // The fuse scene data gave; each use draws from it afresh.
    float baseDelay_ = 3.8f;
};
