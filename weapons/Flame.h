// A tongue of the flamethrower. Launched each time its pooled copy is switched on, it grows
// and shimmers; once armed, the first thing it touches catches fire: a fire damage object is
// attached to it, so the fire rides along. A flame that touches nothing ends in smoke.
#pragma once

#include "engine/core/templates.h"
#include "weapons/Projectile.h"

namespace eng {
class ParticleSystem;
}

class Flame : public eng::Component {
public:
    static constexpr int kFireDamage = 8;

    uint32_t mask = eng::LayerMask::Everything;
    eng::Handle<eng::GameObject> myRoot;
    eng::Handle<eng::Rigidbody> rb;
    float force = 100;
    float upDir = 0;
    float yFix = 0;
    float delay = 3.8f;
    float birthTime = 0;
    bool isDone = false;
    bool doDebug = false;
    ProjectileLook look;
    eng::Handle<eng::Renderer> myRend;
    bool removed = false;

    uint32_t collisionMask = eng::LayerMask::Everything;
    eng::TemplateRef explosionPrefab;
    eng::TemplateRef firePrefab;
    eng::Handle<eng::ParticleSystem> particleChild;
    bool manageParticle = true;
    float triggerDelay = 0;
    float readyTime = 0;
    float minMagnitude = 2;
    bool triggered = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    void Ignite(eng::Transform* parent, eng::Vector3 point);
    void TriggerReady();
    void Remove();
    void RemoveWithSmoke();

private:
    void Touch(eng::Collider* other, const char* how);
    void StopEffect();
    void Deactivate();
};
