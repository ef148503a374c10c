/*
 * Picks one way to play a clip each time the object is enabled, either its own source or a call on
 * the shared sound manager.
 */
#include "presentation/MyAudioSource.h"

#include "engine/core/register.h"
#include "presentation/SoundManager.h"

REGISTER_COMPONENT(MyAudioSource) {
    t.field("audioClip", &MyAudioSource::audioClip);
    t.field("channelSet", &MyAudioSource::channelSet);
    t.field("randomize", &MyAudioSource::randomize);
    t.field("overrideChannel", &MyAudioSource::overrideChannel);
    t.field("ignoreSoundManager", &MyAudioSource::ignoreSoundManager);
    t.field("myAudio", &MyAudioSource::myAudio);
}

void MyAudioSource::OnEnable() {
    // Comes before the manager check, so this path works without a manager or an audioClip.
    if (ignoreSoundManager) {
        if (eng::AudioSource* own = myAudio.get()) own->Play();
        return;
    }
    SoundManager* sound = SoundManager::Instance.get();
    if (!sound || !audioClip) return;
    // The first match wins: an override ignores randomize, and randomize ignores channelSet.
    if (overrideChannel) sound->OverridePlaySingle(audioClip);
    else if (randomize) sound->RandomizeOne(audioClip);
    else if (channelSet <= 0) sound->PlaySingle(audioClip);
    else sound->PlaySingle1(audioClip);
}
