#include "presentation/LevelSound.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "presentation/SoundManager.h"

REGISTER_COMPONENT(LevelSound) {
    t.field("ambientStart", &LevelSound::ambientStart);
    t.field("ambientNoCops", &LevelSound::ambientNoCops);
    t.field("ambientCops", &LevelSound::ambientCops);
    t.field("musicTrack", &LevelSound::musicTrack);
    // Before the level start, which starts the round and its music as it wakes.
    t.order(-200);
}

void LevelSound::Awake() {
    SoundManager* sound = SoundManager::Instance.get();
    if (!sound) return;
    // A clip the level lacks keeps the manager's own.
    if (ambientStart) sound->ambientStart = ambientStart;
    if (ambientNoCops) sound->ambientNoCops = ambientNoCops;
    if (ambientCops) sound->ambientCops = ambientCops;
    std::erase(musicTrack, nullptr);
    if (musicTrack.empty()) {
        eng::Debug::LogWarning("LevelSound: the level names no chase music; the manager keeps its own");
        return;
    }
    sound->musicTrack = musicTrack;
    // The chase starts on a random track of this level, as the manager's own start does.
    sound->chosenTrack = eng::Random::Range(0, static_cast<int>(musicTrack.size()));
}
