// A roadside prop full of money (a market stall): driving through it bursts it into coins;
// a hard crash bursts it, sets it off to burst later, or only knocks it loose, as its
// collision type says. It pulses red while in view until it has burst.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class Rigidbody;
class Collider;
class Renderer;
class AudioClip;
}  // namespace eng

class DriveThroughBonus : public eng::Component {
public:
    enum class CollisionType : int { Destroy = 0, DelayedDestroy = 1, Break = 2 };

    CollisionType collisionType = CollisionType::Destroy;
    int value = 1;
    float spawnArea = 3;
    float exploForce = 3500;
    float upForce = 150;
    int hp = 5;
    float minMagnitude = 20;
    eng::TemplateRef warningPrefab;
    eng::Handle<eng::GameObject> warning;
    eng::TemplateRef exploPrefab;
    eng::AudioClip* myAudio = nullptr;
    std::vector<eng::Handle<eng::Renderer>> highlightTargets;
    std::vector<eng::Color> origCols;
    eng::Color highlitColor{1, 0, 0, 1};
    eng::Color lerpedColor{1, 0.92156863f, 0.015686275f, 1};
    float duration = 0.4f;
    bool isVisible = false;
    bool ignitionDone = false;
    float bleedCycle = 1;
    float nextActionTime = 0;
    bool collided = false;
    bool delayed = false;
    bool exploded = false;
    float brokenTime = 0;
    float breakCycle = 2;
    eng::Handle<eng::Rigidbody> rb;
    eng::Handle<eng::Collider> colli;
    bool broken = false;          // kept with the prop; nothing reads it
    bool colorsRestored = false;  // kept with the prop; nothing reads it

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnBecameVisible() override { isVisible = true; }
    void OnBecameInvisible() override { isVisible = false; }

    void GotHit(int damage);
    void Explode();
    void DelayedExplode();
    void Break();
    void GiveMoney();
    void Ignition();
    void Bleed();
    void MyCollision();
    void CollectColors();
    void RestoreColors();
    void ColorizeSign();

private:
    void loosen();
};
