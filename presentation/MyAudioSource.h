// Plays one clip through the sound manager each time its object is switched on: pooled
// effects (explosions, debris, coins, item boxes) sound whenever they are handed out.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"

class MyAudioSource : public eng::Component {
public:
    eng::AudioClip* audioClip = nullptr;
    int channelSet = 0;             // 0 or less: the general pool; above 0: the damage pool
    bool randomize = false;         // a slight random pitch
    bool overrideChannel = false;   // full volume whatever the effects step
    bool ignoreSoundManager = false;  // plays the object's own source instead
    eng::Handle<eng::AudioSource> myAudio;

    void OnEnable() override;
};
