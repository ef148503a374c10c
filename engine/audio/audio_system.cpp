/*
 * Keeps a model of the sources that sound or are paused, and mirrors it to voices on the output.
 * The model leads: position, state and the end of a clip are worked out here from frame time, so a
 * source plays on even without a voice. Calls on a source change the shared active list at once;
 * the module's end-of-frame hook then moves positions on, drops what has ended and sends fresh
 * gains and pitches.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/offline_mix.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {
namespace {

// The sound card cannot play backwards or stand still; the position model can.
constexpr float kMaxPitch = 3.0f;
// NaN and infinity become 1; -2 becomes 0 and 5 becomes 3.
float modelPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, kMaxPitch) : 1.0f; }
float cardPitch(float p) { return std::max(modelPitch(p), 0.01f); }

class AudioModule : public EngineModule {
public:
    AudioModule() { Engine::AddModule(this); }
    int moduleOrder() const override { return 900; }
    // Audio runs on real time: slow motion and pause change pitch and state, not the clock.
    void endFrame() override {
        // The sources advance first, so the offline mix of this frame is rendered with the gains
        // and pitches just set.
        AudioSystem::get().advance(Time::unscaledDeltaTime());
        OfflineMix::FrameDone(Time::unscaledDeltaTime());
    }
    void reset() override { AudioSystem::get().reset(); }
};

AudioModule module;

}  // namespace

AudioSystem& AudioSystem::get() {
    static AudioSystem s;
    return s;
}

void AudioSystem::start(AudioSource& s) {
    // Only a stopped source is added, so a restart leaves no second entry. The test must come
    // before the state changes.
    if (s.state_ == AudioSource::State::Stopped) active_.push_back(&s);
    s.state_ = AudioSource::State::Playing;
    s.position_ = 0;
    s.playing_ = s.clip;
    s.startFrame_ = Time::frameCount();
    if (!s.voice_) s.voice_ = audio_out::NewVoice();
    audio_out::Set(s.voice_, s.effectiveVolume(), cardPitch(s.pitch), s.loop);
    audio_out::Start(s.voice_, *s.playing_, s.loop, 0);
}

void AudioSystem::stop(AudioSource& s) {
    if (s.state_ == AudioSource::State::Stopped) {
        s.position_ = 0;
        return;
    }
    finish(s);
    std::erase(active_, &s);
}

void AudioSystem::pause(AudioSource& s) {
    if (s.state_ != AudioSource::State::Playing) return;
    s.state_ = AudioSource::State::Paused;
    audio_out::Pause(s.voice_);
}

void AudioSystem::resume(AudioSource& s) {
    if (s.state_ != AudioSource::State::Paused) return;
    s.state_ = AudioSource::State::Playing;
    audio_out::Resume(s.voice_);
}

void AudioSystem::seek(AudioSource& s) {
    if (s.voice_) audio_out::Seek(s.voice_, static_cast<float>(s.position_));
}

// active_ holds raw pointers, so a source has to leave it before it is destroyed.
void AudioSystem::forget(AudioSource& s) { stop(s); }

void AudioSystem::finish(AudioSource& s) {
    s.state_ = AudioSource::State::Stopped;
    s.position_ = 0;
    s.playing_ = nullptr;
    if (s.voice_) audio_out::ReleaseVoice(s.voice_);
    s.voice_ = 0;
}

void AudioSystem::advance(float realDelta) {
    double dt = std::isfinite(realDelta) && realDelta > 0 ? realDelta : 0.0;
    int frame = Time::frameCount();
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        AudioSource& s = *active_[i];
        bool done = s.clip != s.playing_;   // a new clip stops the old one
        // A source started in this frame waits until the next, since this delta covers time before
        // it began.
        if (!done && s.state_ == AudioSource::State::Playing && s.startFrame_ != frame) {
            double length = s.playing_->length();
            s.position_ += dt * modelPitch(s.pitch);
            if (s.position_ >= length) {
                // The remainder is kept, so a 2 s loop at 2.3 s goes on from 0.3 s. A looping clip
                // of length 0 ends, as fmod by 0 gives NaN.
                if (s.loop && length > 0) s.position_ = std::fmod(s.position_, length);
                else done = true;
            }
        }
        if (done) {
            finish(s);
            continue;
        }
        audio_out::Set(s.voice_, s.effectiveVolume(), cardPitch(s.pitch), s.loop);
        // Survivors move down over the gaps in place and in order; finish leaves active_ alone, so
        // the indices hold.
        active_[kept++] = &s;
    }
    active_.resize(kept);
}

void AudioSystem::attachOutput() {
    for (AudioSource* s : active_) {
        if (s->voice_ || !s->playing_) continue;
        s->voice_ = audio_out::NewVoice();
        audio_out::Set(s->voice_, s->effectiveVolume(), cardPitch(s->pitch), s->loop);
        audio_out::Start(s->voice_, *s->playing_, s->loop, static_cast<float>(s->position_));
        // Start sets the voice going, so a paused source has to be paused again after it.
        if (s->state_ == AudioSource::State::Paused) audio_out::Pause(s->voice_);
    }
}

void AudioSystem::detachOutput() {
    for (AudioSource* s : active_) {
        audio_out::ReleaseVoice(s->voice_);
        // Zero marks the source as voiceless, which attachOutput looks for; state and position
        // stay.
        s->voice_ = 0;
    }
}

void AudioSystem::reset() {
    for (AudioSource* s : active_) finish(*s);
    active_.clear();
    listeners.clear();
    listenerVolume = 1.0f;
}

int AudioSystem::playing() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](const AudioSource* s) {
        return s->isPlaying();
    }));
}

bool Audio::Open() {
    if (Application::isHeadless()) {
        Debug::Log("Audio: headless run; sound is off");
        return false;
    }
    return audio_out::Open();
}

void Audio::Close() {
    // Voices are released while the device is still open.
    AudioSystem::get().reset();
    audio_out::Close();
}

bool Audio::isSilent() { return !audio_out::IsOpen(); }
int Audio::playingCount() { return AudioSystem::get().playing(); }

std::vector<const AudioSource*> Audio::playingSources() {
    std::vector<const AudioSource*> out;
    for (const AudioSource* s : AudioSystem::get().active())
        if (s->isPlaying()) out.push_back(s);
    return out;
}

}  // namespace eng
