// Audio sources and the one listener.
//
// A source's play position and playing state are kept here, advanced each frame by real
// time times pitch, whether or not a sound card is open; the sound card (when there is one)
// only follows. So headless runs and tests see the same isPlaying and time as a player.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
public:
    // Scene data.
    AudioClip* clip = nullptr;
    float volume = 1.0f;                 // 0..1
    float pitch = 1.0f;                  // playback speed, 0..3
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;            // plays each time the source is enabled
    bool ignoreListenerVolume = false;   // not scaled by AudioListener's master volume
    float spatialBlend = 0.0f;           // 0: flat; 1: fades with distance from the listener
    float minDistance = 1.0f;            // full volume up to here
    float maxDistance = 500.0f;          // silent beyond here

    // Plays from the start, a paused source too (UnPause goes on from where it stopped).
    void Play();
    void Stop();                 // back to the start
    void Pause();                // keeps the position
    void UnPause();              // goes on from the kept position
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    float time() const { return static_cast<float>(position_); }   // seconds into the clip
    void setTime(float seconds);
    // The gain the sound card is given: volume, mute, listener volume and distance.
    float effectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    State state_ = State::Stopped;
    double position_ = 0;        // seconds
    AudioClip* playing_ = nullptr;   // the clip started by Play; changing `clip` stops it
    int startFrame_ = -1;        // a source started during a frame starts advancing the next
    uint32_t voice_ = 0;         // sound card source, 0 for none
    bool warnedDisabled_ = false;
};

class AudioListener : public Component {
public:
    // Master volume of every source that does not ignore it, 0..1.
    static float volume();
    static void setVolume(float volume);
    // The active listener, or null; distances for spatial sources are measured from it.
    static AudioListener* main();

    void OnEnable() override;
    void OnDisable() override;
};

// The audio output as a whole.
class Audio {
public:
    // Opens the sound card. Without one (or in a headless run) the game stays silent: one
    // log line, and sources go on advancing. The app calls it once at start.
    static bool Open();
    static void Close();
    static bool isSilent();
    static int playingCount();   // sources playing now (not paused)
    // The sources playing now, in the order they started; for readouts and tools.
    static std::vector<const AudioSource*> playingSources();
};

}  // namespace eng
