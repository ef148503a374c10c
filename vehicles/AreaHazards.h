// Small hazards and signs on cars: `DamageDealer`, a point that from a late wave on knocks
// the cars touching it out of control and hurts them; `HPColor`, a mesh that shows red while
// the player is hurt or on the last hit point; `TurboParticle`, an effect that starts when the
// player fires the turbo.
#pragma once

#include <cstdint>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class Renderer;
class ParticleSystem;
}  // namespace eng

class DamageDealer : public eng::Component {
public:
    uint32_t mask = eng::LayerMask::Everything;
    float radius = 0.4f;
    float hitDelay = 3;
    float lastHit = 1;
    int damage = 1;
    int activateAfterWave = 15;

    void Update() override;
};

class HPColor : public eng::Component {
public:
    eng::Handle<eng::Renderer> rendi;
    eng::Color origColor{0, 1, 0, 1};

    void Start() override;
    void Update() override;
};

class TurboParticle : public eng::Component {
public:
    eng::Handle<eng::ParticleSystem> myParticles;
    bool turboStarted = false;
    bool wasPaused = false;

    void Update() override;
};
