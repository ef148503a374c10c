// The sound card through OpenAL Soft: one OpenAL source per playing AudioSource, one
// buffer per clip, uploaded the first time the clip plays.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace eng::audio_out {
namespace {

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;   // set while the loopback device stands in
std::vector<AudioClip*> uploaded;   // clips with a buffer on the card, to free at close
bool warnedVoices = false;

ALuint buffer(AudioClip& clip) {
    if (clip.backendBuffer) return clip.backendBuffer;
    std::vector<int16_t> pcm(clip.data().size());
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(clip.data()[i] * 32767.0f);
    ALuint b = 0;
    alGetError();
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip.frequency());
    clip.backendBuffer = b;
    uploaded.push_back(&clip);
    return b;
}

// A context on the device just opened, with the settings every output shares.
bool startContext(const ALCint* attributes) {
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
        return false;
    }
    // Sources are flat unless the game fades them itself.
    alDistanceModel(AL_NONE);
    warnedVoices = false;
    return true;
}

}  // namespace

bool Open() {
    if (device) return true;
    // GETAWAY_AUDIO_DEVICE picks an output by OpenAL's name for it; unset, the default one.
    const char* wanted = std::getenv("GETAWAY_AUDIO_DEVICE");
    device = alcOpenDevice(wanted && *wanted ? wanted : nullptr);
    if (!device) {
        Debug::LogWarning("Audio: no audio device", wanted && *wanted ? str(" \"", wanted, "\"") : std::string(),
                          "; the game runs silent");
        return false;
    }
    // OpenAL Soft's limiter keeps a busy mix (sirens, engines, music) from clipping.
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    if (!startContext(attributes)) {
        Debug::LogWarning("Audio: the audio device would not start; the game runs silent");
        return false;
    }
    return true;
}

bool OpenLoopback(int rate) {
    if (device) return false;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Debug::LogWarning("Audio: OpenAL has no loopback device; nothing can be mixed offline");
        return false;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    device = open && renderSamples ? open(nullptr) : nullptr;
    // Plain stereo at the given rate, without head-related filtering, so the mix is the
    // sources' gains and pitches through the same limiter as the card's.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    if (!device || !startContext(attributes)) {
        renderSamples = nullptr;
        Debug::LogWarning("Audio: the loopback device would not start at ", rate, " Hz");
        return false;
    }
    return true;
}

bool IsLoopback() { return device && renderSamples; }

void Render(float* interleaved, int frames) {
    if (IsLoopback() && frames > 0) renderSamples(device, interleaved, frames);
}

void Close() {
    if (!device) return;
    for (AudioClip* c : uploaded) {
        ALuint b = c->backendBuffer;
        alDeleteBuffers(1, &b);
        c->backendBuffer = 0;
    }
    uploaded.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    renderSamples = nullptr;
}

bool IsOpen() { return device != nullptr; }

uint32_t NewVoice() {
    if (!device) return 0;
    ALuint v = 0;
    alGetError();
    alGenSources(1, &v);
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedVoices) Debug::LogWarning("Audio: out of sound card voices; further sounds are silent");
        warnedVoices = true;
        return 0;
    }
    alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
    return v;
}

void ReleaseVoice(uint32_t v) {
    if (!device || !v) return;
    alSourceStop(v);
    alSourcei(v, AL_BUFFER, 0);
    alDeleteSources(1, &v);
}

void Start(uint32_t v, AudioClip& clip, bool loop, float offset) {
    if (!device || !v) return;
    ALuint b = buffer(clip);
    alSourceStop(v);
    alSourcei(v, AL_BUFFER, static_cast<ALint>(b));
    alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(v, AL_SEC_OFFSET, offset);
    alSourcePlay(v);
}

void Pause(uint32_t v) {
    if (device && v) alSourcePause(v);
}

void Resume(uint32_t v) {
    if (device && v) alSourcePlay(v);
}

void Seek(uint32_t v, float offset) {
    if (device && v) alSourcef(v, AL_SEC_OFFSET, offset);
}

void Set(uint32_t v, float gain, float pitch, bool loop) {
    if (!device || !v) return;
    alSourcef(v, AL_GAIN, gain);
    alSourcef(v, AL_PITCH, pitch);
    alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

}  // namespace eng::audio_out
