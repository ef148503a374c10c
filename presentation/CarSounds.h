// The sounds a car makes by itself: the engine loop, whose pitch and loudness follow the
// car's speed and turbo, and on police cars the siren, which wails while the police are
// alerted and the car is awake (as its light bar flashes). Both are heard from the
// listener's place, fade with distance and sit under the effects step; both sound only
// while a round runs.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"

class CarControl;
class NPC;

class CarEngineSound : public eng::Component {
public:
    eng::Handle<eng::AudioSource> engineAudio;
    eng::Handle<CarControl> car;
    float idlePitch = 0.7f;     // standing still
    float topPitch = 1.7f;      // at top speed
    float turboPitch = 0.25f;   // added while the turbo burns
    float idleVolume = 0.35f, fullVolume = 0.8f;
    float pitchRate = 6;        // easing toward the wanted pitch, per second

    void Update() override;
    void OnDisable() override;
};

class PoliceSiren : public eng::Component {
public:
    eng::Handle<eng::AudioSource> sirenAudio;
    eng::Handle<NPC> myNpc;

    void Update() override;
    void OnDisable() override;
};

// Adds the engine loop (by size: small, sedan or heavy) and, for police cars, the siren
// (light or heavy) to a car being built.
enum class CarSoundKind { Garage, Police, Civilian };
void AddCarSounds(eng::GameObject* root, CarControl* car, float mass, CarSoundKind kind);
