// The offline mix hears what the sound card would: a source's gain, pitch, loop and pause,
// and the listener's volume, through OpenAL Soft's own mixer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/offline_mix.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"

using namespace eng;

namespace {

// Rising zero crossings of the left channel, per second.
float pitchOf(const std::vector<float>& mix) {
    int n = 0;
    for (size_t i = 2; i < mix.size(); i += 2) n += mix[i - 2] < 0 && mix[i] >= 0;
    return static_cast<float>(n) * OfflineMix::kRate * 2 / static_cast<float>(mix.size());
}

}  // namespace

TEST(OfflineMix, HearsWhatTheCardGets) {
    static AudioClip* tone = AudioClip::Create("test.mix.tone", synth::Tone(synth::Wave::Sine, 441, 0.5f, 0.5f));
    struct Case {
        const char* what;
        float volume, pitch, listener;
        bool loop, ignoreListener, pauseAfterStart;
        int frames;          // engine frames mixed before listening
        float level;         // RMS of the next half second, as a share of the tone at full gain
        float pitch441;      // its pitch as a multiple of 441 Hz (0: not measured)
    };
    const Case cases[] = {
        {"full", 1, 1, 1, false, false, false, 0, 1.0f, 1},
        {"half gain", 0.5f, 1, 1, false, false, false, 0, 0.5f, 1},
        {"listener at 0.2", 1, 1, 0.2f, false, false, false, 0, 0.2f, 0},
        {"ignores the listener", 1, 1, 0.2f, false, true, false, 0, 1.0f, 0},
        {"twice the pitch", 1, 2, 1, false, false, false, 0, 1.0f, 2},
        {"paused", 1, 1, 1, false, false, true, 0, 0.0f, 0},
        {"ended", 1, 1, 1, false, false, false, 40, 0.0f, 0},
        {"looped past its end", 1, 1, 1, true, false, false, 40, 1.0f, 1},
    };
    Engine::Reset();
    ASSERT_TRUE(OfflineMix::Open());
    // The mix level of a lone sine at full gain, panned to the middle.
    float full = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        AudioListener::setVolume(c.listener);
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->clip = tone;
        s->volume = c.volume;
        s->pitch = c.pitch;
        s->loop = c.loop;
        s->ignoreListenerVolume = c.ignoreListener;
        s->Play();
        if (c.pauseAfterStart) s->Pause();
        Engine::HeadlessFrames(c.frames + 1);
        OfflineMix::Take();
        Engine::HeadlessFrames(c.pitch > 1 ? 10 : 20);   // a quarter of the tone at double speed
        std::vector<float> heard = OfflineMix::Take();
        ASSERT_NEAR(heard.size(), (c.pitch > 1 ? 10 : 20) * 735 * 2, 2);
        float level = OfflineMix::Level(heard);
        if (full == 0) full = level;
        EXPECT_NEAR(level / full, c.level, 0.03f);
        if (c.pitch441 > 0) EXPECT_NEAR(pitchOf(heard) / 441, c.pitch441, 0.08f);
    }
    EXPECT_GT(full, 0.1f);
    OfflineMix::Close();
    EXPECT_FALSE(OfflineMix::isOpen());
    EXPECT_TRUE(Audio::isSilent());
}

TEST(OfflineMix, TakesOverFromAPlayingSource) {
    static AudioClip* tone = AudioClip::Create("test.mix.long", synth::Tone(synth::Wave::Sine, 441, 2.0f, 0.5f));
    Engine::Reset();
    auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->clip = tone;
    s->Play();
    Engine::HeadlessFrames(30);   // no output yet: the source advances unheard
    ASSERT_TRUE(OfflineMix::Open());
    Engine::HeadlessFrames(10);
    EXPECT_GT(OfflineMix::Level(OfflineMix::Take()), 0.1f);
    OfflineMix::Close();
    EXPECT_TRUE(s->isPlaying());   // closing the output leaves the sources as they are
}
