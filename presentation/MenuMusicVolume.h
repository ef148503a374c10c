// Keeps a menu scene's own music (and an optional second source, a menu ambience) at the
// stored volume steps, and holds them while the app is out of focus.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"

class MenuMusicVolume : public eng::Component {
public:
    eng::Handle<eng::AudioSource> myAudio;
    eng::Handle<eng::AudioSource> mySecondaryAudio;
    bool isPaused = false;

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override { isPaused = !hasFocus; }
    void OnApplicationPause(bool paused) override { isPaused = paused; }
};
