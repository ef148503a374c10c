// A level's own ambience and music, handed to the sound manager (which outlives every level)
// as the level wakes, before its round starts.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/gameobject.h"

class LevelSound : public eng::Component {
public:
    eng::AudioClip* ambientStart = nullptr;   // the round-start music
    eng::AudioClip* ambientNoCops = nullptr;
    eng::AudioClip* ambientCops = nullptr;
    std::vector<eng::AudioClip*> musicTrack;  // the chase tracks

    void Awake() override;
};
