// The lazy bomb: it crawls along the ground at the height it rides, speeding up toward its
// top speed, falls when it drives off an edge, and blows up near something once armed, at a
// kerb it cannot climb, or when its fuse runs out.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"
#include "engine/core/templates.h"

namespace eng {
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace eng

class LazyBoy : public eng::Component {
public:
    int pooledExplo = 4;
    eng::Handle<eng::GameObject> myRoot;
    uint32_t mask = eng::LayerMask::Everything;           // the ground probe
    uint32_t collisionMask = eng::LayerMask::Everything;  // the proximity probe
    eng::TemplateRef explosionPrefab;
    eng::Handle<eng::ParticleSystem> particleChild;
    bool manageParticle = true;
    eng::Handle<eng::Rigidbody> rb;
    float force = 100;
    float upDir = 0;
    float delay = 3.8f;
    float birthTime = 0, triggerDelay = 0, readyTime = 0;
    float minMagnitude = 2;
    bool isDone = false;
    bool doDebug = false;
    bool homing = false;
    eng::Vector3 homingPos;
    float yOffset = 1;
    bool imReady = false;
    float speed = 10;
    float crawlingSpeed = 7;
    float maxSpeed = 21;
    eng::Quaternion wantedRot;
    float maxStep = 1;
    float proximity = 3.5f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void setHoming(eng::Vector3 targetPos) {
        homingPos = targetPos;
        homing = true;
    }
    void TriggerReady();
    void Explode();

private:
    void GroundProbe();
    std::vector<eng::Collider*> found_;
};
