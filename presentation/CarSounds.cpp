#include "presentation/CarSounds.h"

#include <algorithm>

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "game/GameManager.h"
#include "opponents/NPC.h"
#include "vehicles/CarControl.h"

REGISTER_COMPONENT(CarEngineSound) {
    t.field("engineAudio", &CarEngineSound::engineAudio);
    t.field("car", &CarEngineSound::car);
    t.field("idlePitch", &CarEngineSound::idlePitch);
    t.field("topPitch", &CarEngineSound::topPitch);
    t.field("turboPitch", &CarEngineSound::turboPitch);
    t.field("idleVolume", &CarEngineSound::idleVolume);
    t.field("fullVolume", &CarEngineSound::fullVolume);
    t.field("pitchRate", &CarEngineSound::pitchRate);
}

REGISTER_COMPONENT(PoliceSiren) {
    t.field("sirenAudio", &PoliceSiren::sirenAudio);
    t.field("myNpc", &PoliceSiren::myNpc);
}

namespace {

void stop(eng::AudioSource* s) {
    if (s && (s->isPlaying() || s->isPaused())) s->Stop();
}

// A car's loop plays only while the listener is near enough to hear it, so a town full of
// cars keeps few voices; it holds while the game is paused.
void keepPlaying(eng::AudioSource* s, bool wanted) {
    if (!s) return;
    const eng::AudioListener* ear = eng::AudioListener::main();
    bool inReach = !ear || eng::Vector3::Distance(ear->transform()->position(), s->transform()->position()) <
                               s->maxDistance;
    bool paused = eng::Time::timeScale() == 0;
    if (!wanted || !inReach) {
        stop(s);
    } else if (paused) {
        if (s->isPlaying()) s->Pause();
    } else if (s->isPaused()) {
        s->UnPause();
    } else if (!s->isPlaying()) {
        s->Play();
    }
}

// Cars sound while a round runs: not in the garage's show, and once the round is over
// they fall quiet with the music.
bool roundRuns() {
    const GameManager* gm = GameManager::Instance.get();
    return gm && gm->gameStarted && !gm->gameOver;
}

eng::AudioSource* loopSource(eng::GameObject* root, const char* name, const char* clip, float near, float far) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform()->SetParent(root->transform(), false);
    auto* s = go->AddComponent<eng::AudioSource>();
    s->clip = eng::AudioClip::Find(clip);
    s->loop = true;
    s->spatialBlend = 1;
    s->minDistance = near;
    s->maxDistance = far;
    return s;
}

}  // namespace

void CarEngineSound::Update() {
    eng::AudioSource* s = engineAudio.get();
    CarControl* c = car.get();
    if (!s || !c) return;
    keepPlaying(s, roundRuns());
    float top = std::max(c->topSpeedKMH, 1.0f);
    float share = eng::Mathf::Clamp01(c->velMag / top);
    float wanted = idlePitch + (topPitch - idlePitch) * share + (c->usingTurbo ? turboPitch : 0.0f);
    s->pitch += (wanted - s->pitch) * eng::Mathf::Clamp01(pitchRate * eng::Time::unscaledDeltaTime());
    s->volume = idleVolume + (fullVolume - idleVolume) * std::max(share, eng::Mathf::Clamp01(c->accel) * 0.5f);
}

void CarEngineSound::OnDisable() { stop(engineAudio.get()); }

void PoliceSiren::Update() {
    const GameManager* gm = GameManager::Instance.get();
    const NPC* npc = myNpc.get();
    keepPlaying(sirenAudio.get(), roundRuns() && gm->cops && (!npc || !npc->sleeping));
}

void PoliceSiren::OnDisable() { stop(sirenAudio.get()); }

void AddCarSounds(eng::GameObject* root, CarControl* car, float mass, CarSoundKind kind) {
    const char* clip = mass < 1100 ? "engine_small" : mass < 2200 ? "engine_sedan" : "engine_heavy";
    // The player's car carries the listener, so its own engine is always at full; the
    // garage cars' reach matters only when they are parked or shown.
    float near = kind == CarSoundKind::Garage ? 20.0f : 8.0f;
    auto* engineSound = root->AddComponent<CarEngineSound>();
    engineSound->car = eng::Handle<CarControl>(car);
    eng::AudioSource* s = loopSource(root, "engineSound", clip, near, 150);
    s->pitch = engineSound->idlePitch;
    engineSound->engineAudio = eng::Handle<eng::AudioSource>(s);
    if (kind != CarSoundKind::Police) return;
    auto* siren = root->AddComponent<PoliceSiren>();
    eng::AudioSource* wail = loopSource(root, "sirenSound", mass < 2200 ? "siren_light" : "siren_heavy", 20, 300);
    wail->volume = 0.5f;
    siren->sirenAudio = eng::Handle<eng::AudioSource>(wail);
    siren->myNpc = eng::Handle<NPC>(root->GetComponent<NPC>());
}
