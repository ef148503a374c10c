/*
 * Implements the source and listener components as a thin layer over AudioSystem, which holds the
 * list of listeners and the master volume. Play, Stop, Pause and UnPause pass the source on to it,
 * and enabling or disabling the component starts or stops playback. effectiveVolume works out the
 * gain from the source's settings and the current listener.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/register.h"

namespace eng {

// Only the settings and the four operations are registered; the play state and position are not.
REGISTER_COMPONENT(AudioSource) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("mute", &AudioSource::mute);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume);
    t.field("spatialBlend", &AudioSource::spatialBlend);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("maxDistance", &AudioSource::maxDistance);
    t.op("Play", &AudioSource::Play);
    t.op("Stop", &AudioSource::Stop);
    t.op("Pause", &AudioSource::Pause);
    t.op("UnPause", &AudioSource::UnPause);
}

REGISTER_COMPONENT(AudioListener) {}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        // Warns once per source, so a Play repeated every frame does not flood the log.
        if (!warnedDisabled_)
            Debug::LogWarning("Audio: cannot play \"", clip->name(), "\" on the disabled source of \"",
                              gameObject() ? gameObject()->name() : std::string(), "\"");
        warnedDisabled_ = true;
        return;
    }
    AudioSystem::get().start(*this);
}

void AudioSource::Stop() { AudioSystem::get().stop(*this); }
void AudioSource::Pause() { AudioSystem::get().pause(*this); }
void AudioSource::UnPause() { AudioSystem::get().resume(*this); }

void AudioSource::setTime(float seconds) {
    // The clip being played sets the limit, even if the clip field has changed since. With a
    // length of 2.5, a time of 4 becomes 2.5; with no clip the position is 0.
    float length = playing_ ? playing_->length() : (clip ? clip->length() : 0.0f);
    position_ = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(length)) : 0.0;
    AudioSystem::get().seek(*this);
}

float AudioSource::effectiveVolume() const {
    // Muting only takes the gain to zero; the play state and position are left alone.
    if (mute) return 0.0f;
    float gain = std::clamp(volume, 0.0f, 1.0f);
    if (!ignoreListenerVolume) gain *= AudioSystem::get().listenerVolume;
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    AudioListener* listener = AudioListener::main();
    if (blend > 0 && listener && transform()) {
        // Full volume inside minDistance, then falling as minDistance / distance, silent
        // beyond maxDistance.
        float d = Vector3::Distance(transform()->position(), listener->transform()->position());
        // The floor keeps a minDistance of zero or less from making the fade zero or negative away
        // from the listener.
        float near = std::max(minDistance, 1e-3f);
        float fade = d <= near ? 1.0f : (d >= maxDistance ? 0.0f : near / d);
        // Blends the flat and the faded gain: with blend 0.5, minDistance 1 and distance 4 the
        // fade is 0.25 and the factor 0.5 + 0.5 * 0.25 = 0.625. Beyond maxDistance the flat half
        // still sounds.
        gain *= 1.0f - blend + blend * fade;
    }
    return gain;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// A source disabled while paused is stopped too, so UnPause cannot pick it up where it was.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { AudioSystem::get().forget(*this); }

float AudioListener::volume() { return AudioSystem::get().listenerVolume; }

void AudioListener::setVolume(float v) {
    // NaN or infinity gives full volume rather than silence.
    AudioSystem::get().listenerVolume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

AudioListener* AudioListener::main() {
    auto& l = AudioSystem::get().listeners;
    // The latest enabled listener is last. If A and then B are enabled, B hears; once B is
    // disabled, A hears again.
    return l.empty() ? nullptr : l.back();
}

void AudioListener::OnEnable() {
    auto& l = AudioSystem::get().listeners;
    if (!l.empty()) Debug::LogWarning("Audio: more than one audio listener; the latest one hears");
    l.push_back(this);
}

// Removes this listener wherever it stands, so disabling an older one leaves the current one in
// place.
void AudioListener::OnDisable() { std::erase(AudioSystem::get().listeners, this); }

}  // namespace eng
