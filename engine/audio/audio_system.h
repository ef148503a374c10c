// The audio module: the sources that play or are paused, advanced once per frame, and the
// sound card they are mirrored to. Internal to engine/audio.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"

namespace eng {

class AudioSystem {
public:
    static AudioSystem& get();

    void start(AudioSource& s);
    void stop(AudioSource& s);
    void pause(AudioSource& s);
    void resume(AudioSource& s);
    void seek(AudioSource& s);
    void forget(AudioSource& s);
    // Advances every playing source by `realDelta` seconds times its pitch and hands the
    // current gains and pitches to the sound card.
    void advance(float realDelta);
    void reset();
    // A new output: every source that plays or is paused gets a voice on it, from where it
    // is now; and the output going away: the sources keep playing in the model, unheard.
    void attachOutput();
    void detachOutput();
    int playing() const;
    const std::vector<AudioSource*>& active() const { return active_; }

    float listenerVolume = 1.0f;
    std::vector<AudioListener*> listeners;   // enabled listeners, latest last

private:
    void finish(AudioSource& s);
    std::vector<AudioSource*> active_;   // playing or paused
};

// The sound card, through OpenAL. Without an open device every call does nothing.
namespace audio_out {
bool Open();
// OpenAL Soft's loopback device in place of a card: the same mixer, rendered on request.
bool OpenLoopback(int rate);
bool IsLoopback();
void Render(float* interleaved, int frames);   // stereo frames, while the loopback is open
void Close();
bool IsOpen();
uint32_t NewVoice();                     // 0 when none is left
void ReleaseVoice(uint32_t voice);
void Start(uint32_t voice, AudioClip& clip, bool loop, float offset);
void Pause(uint32_t voice);
void Resume(uint32_t voice);
void Seek(uint32_t voice, float offset);
void Set(uint32_t voice, float gain, float pitch, bool loop);
}  // namespace audio_out

}  // namespace eng
