// A level crossing's warning bell: rings when a train (layer 21) enters its zone, at most
// once every `warningMinimumCycle` seconds. The zone's shape is hidden in play.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class AudioSource;
class Renderer;
}  // namespace eng

class TrainWarningAudio : public eng::Component {
public:
    static constexpr int kTrainLayer = 21;

    eng::Handle<eng::AudioSource> myAudio;
    eng::Handle<eng::Renderer> myRend;
    uint32_t mask = 0xFFFFFFFFu;
    float warningMinimumCycle = 10;
    float warningTime = 0;

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
