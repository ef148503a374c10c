#include "presentation/MenuMusicVolume.h"

#include "engine/core/register.h"
#include "presentation/SoundManager.h"

REGISTER_COMPONENT(MenuMusicVolume) {
    t.field("myAudio", &MenuMusicVolume::myAudio);
    t.field("mySecondaryAudio", &MenuMusicVolume::mySecondaryAudio);
    t.field("isPaused", &MenuMusicVolume::isPaused);
}

void MenuMusicVolume::Awake() {
    // Silent until the first frame sets the stored step, so a menu never opens with a blare.
    if (eng::AudioSource* music = myAudio.get()) {
        music->volume = 0;
        music->ignoreListenerVolume = true;
    }
    if (eng::AudioSource* second = mySecondaryAudio.get()) second->ignoreListenerVolume = true;
}

void MenuMusicVolume::Update() {
    eng::AudioSource* music = myAudio.get();
    SoundManager* sound = SoundManager::Instance.get();
    if (!music || !sound) return;
    eng::AudioSource* second = mySecondaryAudio.get();
    music->volume = sound->getMusicVol();
    // The second source follows the ambient step as every other ambience does.
    if (second) second->volume = sound->stepVolume(sound->setAmbientVolume);
    for (eng::AudioSource* s : {music, second}) {
        if (!s) continue;
        if (isPaused && s->isPlaying()) s->Pause();
        else if (!isPaused) s->UnPause();
    }
}
