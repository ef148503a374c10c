// Scenery that answers the cars: a tree rustles when a body drives into it and, above
// `minimumMagnitude` m/s, shakes its branches, drops leaves and tilts its trunk; then it
// rests for `shakeRate` seconds. Wires between poles and free wire runs are line renderers
// whose points are set once at start.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/geometry.h"

namespace eng {
class AudioClip;
class LineRenderer;
class ParticleSystem;
}
class Shake;

// The trunk's tilt: a random lean of `angle` degrees about two axes that settles back.
class Heilunta : public eng::Component {
public:
    int angle = 20;
    float speed = 4;
    bool active = false;
    float timer = 0;
    eng::Quaternion startRot;
    void Start() override;
    void Update() override;
    void Aktivoi(float duration);
    void Reset();
};

class TreeCollision : public eng::Component {
public:
    eng::LayerBits mask;
    eng::AudioClip* audioClip = nullptr;
    eng::Handle<Shake> branches;
    eng::Handle<eng::ParticleSystem> particles;
    eng::Handle<Heilunta> trunk;
    float trunkRotationDuration = 0.4f;
    float minimumMagnitude = 6;
    float shakeRate = 0.8f;
    float nextShake = 0;
    void OnTriggerEnter(eng::Collider* other) override;
};

class WiredPole : public eng::Component {
public:
    std::vector<eng::Handle<WiredPole>> nextPole;
    std::vector<eng::Handle<eng::Transform>> wireSpot;
    std::vector<eng::Handle<eng::LineRenderer>> line;
    void Awake() override;
    void Start() override;
    // The world position of wire spot `indeksi`; the origin when the pole has fewer.
    eng::Vector3 getPosition(int indeksi) const;
};

class WireSetting : public eng::Component {
public:
    eng::Handle<eng::LineRenderer> lineRenderer;
    std::vector<eng::Handle<eng::Transform>> etappi;
    void Start() override;
};
