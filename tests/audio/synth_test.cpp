/*
 * Judges generated sound by measuring the sample buffers: pitch by zero crossings, loudness by
 * mean square, clipping by peak. The first tests take oscillators, noise, envelopes, filters,
 * mixing and note names one by one. The last renders a pattern of three tracks and checks its
 * length, peak and repetition.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/sequencer.h"
#include "engine/audio/synth.h"

using namespace eng::synth;

namespace {

// Each full cycle gives one step from below zero to zero or above. A cycle cut off at either end
// of the buffer can be missed, so callers allow a difference of 1.
int risingZeroCrossings(const Buffer& b) {
    int n = 0;
    for (size_t i = 1; i < b.size(); ++i) n += b[i - 1] < 0 && b[i] >= 0;
    return n;
}

float energy(const Buffer& b) {
    double e = 0;
    for (float s : b) e += s * s;
    // The lower bound of 1 makes an empty buffer give 0 instead of dividing by zero.
    return static_cast<float>(e / std::max<size_t>(b.size(), 1));
}

}  // namespace

TEST(Synth, OscillatorsHaveTheirPitchAndRange) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        SCOPED_TRACE(static_cast<int>(w));
        Buffer b = Tone(w, 441.0f, 1.0f, 0.5f);
        EXPECT_EQ(b.size(), 44100u);
        EXPECT_NEAR(risingZeroCrossings(b), 441, 1);
        EXPECT_LE(Peak(b), 0.5f + 1e-6f);
        EXPECT_GT(Peak(b), 0.45f);
    }
}

TEST(Synth, NoiseIsRepeatableBySeed) {
    EXPECT_EQ(Noise(0.1f, 1.0f, 7), Noise(0.1f, 1.0f, 7));
    EXPECT_NE(Noise(0.1f, 1.0f, 7), Noise(0.1f, 1.0f, 8));
    EXPECT_LE(Peak(Noise(0.5f)), 1.0f);
}

TEST(Synth, EnvelopeStages) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s; the second argument of level is
    // the release time. At 0.15 the decay is halfway from 1 to 0.5, so 0.75; at 0.6 the release is
    // halfway down from 0.5, so 0.25.
    Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    const std::pair<float, float> cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f},
        {0.3f, 0.5f},  {0.5f, 0.5f}, {0.6f, 0.25f}, {0.7f, 0.0f}, {2.0f, 0.0f},
    };
    for (auto [t, level] : cases) EXPECT_NEAR(e.level(t, 0.5f), level, 1e-5f) << t;
    // Released during the attack: falls from where it got to.
    EXPECT_NEAR(e.level(0.15f, 0.05f), 0.25f, 1e-5f);
}

TEST(Synth, FiltersKeepTheirBand) {
    Buffer low = Tone(Wave::Sine, 100, 0.5f), high = Tone(Wave::Sine, 8000, 0.5f);
    // The filters work in place, so they get copies and the untouched tones remain for comparison.
    Buffer lowPassedHigh = high, lowPassedLow = low, highPassedLow = low;
    LowPass(lowPassedHigh, 300);
    LowPass(lowPassedLow, 3000);
    HighPass(highPassedLow, 2000);
    EXPECT_LT(energy(lowPassedHigh), energy(high) * 0.05f);
    EXPECT_GT(energy(lowPassedLow), energy(low) * 0.9f);
    EXPECT_LT(energy(highPassedLow), energy(low) * 0.05f);
}

TEST(Synth, LoudMixesNeverClip) {
    Buffer b = Tone(Wave::Square, 200, 0.2f);
    Mix(b, Tone(Wave::Saw, 300, 0.2f), 1.0f);
    Mix(b, Noise(0.3f), 1.0f, 2000);   // grows the buffer
    EXPECT_EQ(b.size(), 2000u + SampleCount(0.3f));
    // Shows that Mix itself does not limit; without a peak this high the Limit check would prove
    // nothing.
    EXPECT_GT(Peak(b), 1.5f);
    Buffer limited = b;
    Limit(limited);
    EXPECT_LT(Peak(limited), 0.98f);
    Normalise(b, 0.5f);
    EXPECT_NEAR(Peak(b), 0.5f, 1e-6f);
    Buffer silence(10, 0.0f);
    // Silence has no peak to scale by and must come out unchanged.
    Normalise(silence);
    EXPECT_EQ(Peak(silence), 0.0f);
}

TEST(Synth, NoteNames) {
    // Notes use MIDI numbers, and sharps and flats of the same key agree. A name that cannot be
    // read gives -1.
    const std::pair<const char*, int> cases[] = {{"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Db4", 61}, {"C-1", 0},
                                                 {"B2", 47}, {"H4", -1}, {"C", -1},   {"C44", -1}, {"", -1}};
    for (auto [name, note] : cases) EXPECT_EQ(NoteFromName(name), note) << name;
    EXPECT_FLOAT_EQ(NoteFrequency(69), 440.0f);
    EXPECT_NEAR(NoteFrequency(57), 220.0f, 1e-3f);
}

TEST(Sequencer, LoopHasExactLengthAndNoClipping) {
    Pattern p;
    p.bpm = 120;
    p.stepsPerBeat = 4;
    p.repeats = 2;
    Track bass;
    bass.voice.wave = Wave::Saw;
    bass.voice.lowPass = 800;
    bass.steps = Steps("C2 - . C2 G1 . C2 .");
    Track kick;
    kick.voice = {Wave::Sine, {0.001f, 0.1f, 0.0f, 0.05f}, 1.0f, 0, 0, 0.5f, 0.4f};
    kick.steps = Steps("x . . . x . . .");
    // The x steps name no note, so the track supplies the pitch.
    kick.fixedFrequency = 120;
    Track lead;
    lead.voice.wave = Wave::Square;
    lead.steps = Steps("E4 G4 . Q9 . . . C5");   // the tail of the last note wraps round
    p.tracks = {bass, kick, lead};
    Buffer b = Render(p);
    // A step is 60 / 120 / 4 = 0.125 s, and 8 steps played twice make 16, or 2 s.
    EXPECT_EQ(b.size(), static_cast<size_t>(SampleCount(0.125f * 16)));
    EXPECT_LT(Peak(b), 0.98f);
    EXPECT_GT(Peak(b), 0.5f);
    // The second pass repeats the first.
    size_t half = b.size() / 2;
    // Sample 1000 is about 23 ms into the pass, where the wrapped tail of the C5 can still sound.
    EXPECT_NEAR(b[half + 1000], b[1000], 1e-3f);
    EXPECT_TRUE(Render(Pattern{}).empty());
}
