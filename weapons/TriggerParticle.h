// Plays its effect when something on `mask` enters its trigger, at most once every `rate`
// seconds of game time, and never before `nextTime` or before the round has started.
#pragma once

#include <cstdint>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class ParticleSystem;
}

class TriggerParticle : public eng::Component {
public:
    uint32_t mask = eng::LayerMask::Everything;
    eng::Handle<eng::ParticleSystem> myParticle;
    float nextTime = 5;
    float rate = 5;

    void OnTriggerEnter(eng::Collider* other) override;
};
