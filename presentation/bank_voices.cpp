// The robbers' barks: short voiced lines made by formant synthesis, a buzzing pulse passed
// through the resonances of each vowel, with noise for the consonants. Three lines each for
// the getaway start, during it, its end, and boarding the car.
#include "presentation/sound_bank.h"

namespace sound_bank {
namespace {

using namespace eng::synth;

struct Formants {
    float f1, f2, f3;
};

Formants vowel(char v) {
    switch (v) {
        case 'a': return {800, 1200, 2500};
        case 'e': return {500, 1800, 2500};
        case 'i': return {300, 2300, 3000};
        case 'o': return {500, 850, 2500};
        default: return {350, 700, 2400};   // 'u'
    }
}

struct Syllable {
    char consonant;     // 0, or one of s t k g d p f h m n w
    char vowel;         // a e i o u
    float length;       // seconds of the vowel
    float from, to;     // pitch contour, times the speaker's pitch
};

Buffer consonant(char c, float pitch, uint32_t seed) {
    switch (c) {
        case 's': case 'f': return Burst(0.07f, c == 's' ? 11000 : 7000, c == 's' ? 4500 : 1500, 0.05f, seed);
        case 't': case 'p': case 'k': return Burst(0.025f, c == 'k' ? 3000 : 6000, 1500, 0.008f, seed);
        case 'g': case 'd': {
            Buffer b = Burst(0.03f, 2500, 200, 0.01f, seed);
            Mix(b, Tone(Wave::Sine, pitch, 0.03f, 0.4f));
            return b;
        }
        case 'h': return Burst(0.05f, 3000, 600, 0.04f, seed);
        case 'm': case 'n': case 'w': {
            Buffer b = Tone(Wave::Sine, pitch, 0.06f, 0.6f);
            LowPass(b, 500);
            return b;
        }
        default: return {};
    }
}

Buffer voiceLine(std::initializer_list<Syllable> syllables, float pitch, uint32_t seed) {
    Buffer out;
    float at = 0;
    for (const Syllable& s : syllables) {
        Buffer c = consonant(s.consonant, pitch, seed++);
        Put(out, c, at, 0.5f);
        at += c.empty() ? 0 : static_cast<float>(c.size()) / kFullRate * 0.7f;
        // The glottal buzz: a saw with its pitch contour, through three formants.
        Buffer source = Sweep(Wave::Saw, pitch * s.from, pitch * s.to, s.length, 1.0f);
        Formants f = vowel(s.vowel);
        Buffer voiced(source.size(), 0.0f);
        const float bands[3][2] = {{f.f1, 1.0f}, {f.f2, 0.55f}, {f.f3, 0.25f}};
        for (auto [centre, gain] : bands) {
            Buffer band = source;
            BandPass(band, centre, 7);
            Mix(voiced, band, gain);
        }
        ApplyEnvelope(voiced, {0.02f, 0.05f, 0.85f, 0.06f}, s.length - 0.06f);
        Put(out, voiced, at);
        at += s.length + 0.03f;
    }
    return OneShot(out, 0.75f);
}

const bool kAdded = Add({
    // Getaway start: urgent, rising.
    {"voice_start_0", false, kFullRate,
     [] { return voiceLine({{'g', 'o', 0.12f, 1.0f, 1.1f}, {'g', 'o', 0.12f, 1.1f, 1.2f}, {'g', 'o', 0.2f, 1.2f, 1.35f}}, 150, 300); }},
    {"voice_start_1", false, kFullRate,
     [] { return voiceLine({{'n', 'e', 0.12f, 1.0f, 1.05f}, {'t', 'a', 0.1f, 1.05f, 1.0f}, {'g', 'o', 0.25f, 1.2f, 0.9f}}, 125, 310); }},
    {"voice_start_2", false, kFullRate,
     [] { return voiceLine({{'d', 'a', 0.18f, 1.1f, 1.3f}, {'w', 'i', 0.2f, 1.3f, 1.0f}}, 170, 320); }},
    // During: pushing the driver on.
    {"voice_during_0", false, kFullRate,
     [] { return voiceLine({{'f', 'a', 0.16f, 1.2f, 1.1f}, {'s', 'e', 0.18f, 1.05f, 0.85f}}, 140, 330); }},
    {"voice_during_1", false, kFullRate,
     [] { return voiceLine({{'s', 'e', 0.1f, 1.0f, 1.0f}, {'p', 'o', 0.1f, 1.0f, 1.1f}, {'n', 'i', 0.18f, 1.2f, 1.0f}}, 115, 340); }},
    {"voice_during_2", false, kFullRate,
     [] { return voiceLine({{'k', 'o', 0.2f, 1.3f, 1.0f}, {'s', 'u', 0.08f, 1.0f, 0.9f}}, 160, 350); }},
    // End: relief and laughter.
    {"voice_end_0", false, kFullRate,
     [] { return voiceLine({{'w', 'i', 0.1f, 1.0f, 1.2f}, {'e', 'a', 0.3f, 1.3f, 0.9f}}, 135, 360); }},
    {"voice_end_1", false, kFullRate,
     [] { return voiceLine({{'w', 'i', 0.1f, 1.0f, 1.0f}, {'m', 'e', 0.14f, 1.1f, 1.2f}, {'d', 'i', 0.2f, 1.2f, 0.8f}}, 120, 370); }},
    {"voice_end_2", false, kFullRate,
     [] { return voiceLine({{'h', 'a', 0.12f, 1.3f, 1.2f}, {'h', 'a', 0.12f, 1.2f, 1.1f}, {'h', 'a', 0.18f, 1.1f, 0.9f}}, 165, 380); }},
    // Boarding: quick calls.
    {"voice_board_0", false, kFullRate,
     [] { return voiceLine({{'h', 'o', 0.12f, 1.1f, 1.0f}, {'p', 'i', 0.14f, 1.1f, 1.2f}}, 145, 390); }},
    {"voice_board_1", false, kFullRate, [] { return voiceLine({{'m', 'u', 0.22f, 1.2f, 0.95f}}, 130, 400); }},
    {"voice_board_2", false, kFullRate,
     [] { return voiceLine({{'g', 'e', 0.1f, 1.0f, 1.1f}, {'t', 'i', 0.16f, 1.2f, 1.3f}}, 175, 410); }},
});

}  // namespace
}  // namespace sound_bank
