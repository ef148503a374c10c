/*
 * Builds and shapes mono sample buffers. The generators share one oscillator loop that steps a
 * phase through a wave, and differ in the frequency they feed it. The rest work on a finished
 * buffer in place: envelopes and fades scale it, filters run over it with state that starts at
 * zero on each call, and mixing adds one buffer to another. Two helpers lead from a note name
 * through its MIDI number to a frequency.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace eng::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// xorshift32: cheap, and the same on every platform.
struct Rng {
    uint32_t s;
    // A state of 0 would stay 0 for good, so that seed is replaced.
    explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// One cycle of a wave at phase 0..1.
float shape(Wave w, double phase, float duty, Rng& rng) {
    switch (w) {
        case Wave::Sine: return Sine01(phase);
        case Wave::Square: return phase < duty ? 1.0f : -1.0f;
        case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0);
        case Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Wave::Noise: return rng.next();
    }
    return 0.0f;
}

template <class FreqAt>
Buffer oscillate(Wave w, float seconds, float amplitude, int rate, float duty, uint32_t seed, FreqAt freqAt) {
    Buffer b(SampleCount(seconds, rate));
    Rng rng(seed);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] = amplitude * shape(w, phase, duty, rng);
        // Adding up the phase, instead of computing it from time, lets the frequency change
        // without a jump in the wave. 441 Hz at 44100 advances 0.01 of a cycle per sample.
        phase += freqAt(static_cast<double>(i) / rate) / rate;
        phase -= std::floor(phase);
    }
    return b;
}

}  // namespace

float Sine01(double phase) {
    constexpr int kSize = 4096;
    static const std::vector<float> table = [] {
        // One extra entry closes the turn, so the interval that starts at 4095 has a right-hand
        // neighbour to blend with.
        std::vector<float> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        return t;
    }();
    double turns = phase - std::floor(phase);
    double at = turns * kSize;
    int i = static_cast<int>(at);
    float f = static_cast<float>(at - i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

float Envelope::level(float t, float hold) const {
    if (t < 0) return 0.0f;
    auto held = [&](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0f;
        u -= attack;
        // With decay 0.05 and sustain 0.5, 0.025 s into the decay gives 1 - 0.5 * 0.5 = 0.75.
        if (u < decay) return 1.0f - (1.0f - sustain) * (decay > 0 ? u / decay : 1.0f);
        return sustain;
    };
    if (t < hold) return held(t);
    // The release falls from the level reached at hold: with an attack of 0.01, a note let go at
    // 0.005 fades from 0.5, not from sustain.
    float atRelease = held(hold);
    float r = t - hold;
    if (release <= 0 || r >= release) return 0.0f;
    return atRelease * (1.0f - r / release);
}

int SampleCount(float seconds, int rate) {
    return seconds > 0 && std::isfinite(seconds) ? static_cast<int>(std::lround(seconds * rate)) : 0;
}

Buffer Tone(Wave wave, float frequency, float seconds, float amplitude, int rate, float duty, uint32_t seed) {
    return oscillate(wave, seconds, amplitude, rate, duty, seed, [frequency](double) { return frequency; });
}

Buffer Sweep(Wave wave, float from, float to, float seconds, float amplitude, int rate) {
    // Both ends are at least 1 Hz, as a ratio cannot start from 0. From 400 to 100 Hz the halfway
    // point is 200, since equal times give equal ratios.
    double f0 = std::max(from, 1.0f), ratio = std::max(to, 1.0f) / f0;
    return oscillate(wave, seconds, amplitude, rate, 0.5f, 1, [=](double t) {
        return f0 * std::pow(ratio, seconds > 0 ? t / seconds : 0.0);
    });
}

Buffer Vibrato(Wave wave, float centre, float depth, float swingHz, float seconds, float amplitude, int rate) {
    return oscillate(wave, seconds, amplitude, rate, 0.5f, 1, [=](double t) {
        return centre + depth * Sine01(swingHz * t);
    });
}

Buffer Noise(float seconds, float amplitude, uint32_t seed, int rate) {
    return Tone(Wave::Noise, 0, seconds, amplitude, rate, 0.5f, seed);
}

void ApplyEnvelope(Buffer& b, const Envelope& env, float hold, int rate) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= env.level(static_cast<float>(i) / rate, hold);
}

void ApplyDecay(Buffer& b, float halfLife, int rate) {
    if (halfLife <= 0) return;
    // k is the factor per sample: after halfLife * rate multiplications g is 0.5.
    double k = std::pow(0.5, 1.0 / (halfLife * rate)), g = 1.0;
    for (float& s : b) {
        s = static_cast<float>(s * g);
        g *= k;
    }
}

void LowPass(Buffer& b, float cutoffHz, int rate) {
    if (cutoffHz <= 0 || b.empty()) return;
    // The share of the gap closed per sample; at 1000 Hz and 44100 it is about 0.13, and a higher
    // cutoff brings it nearer 1.
    float a = 1.0f - std::exp(static_cast<float>(-kTwoPi * cutoffHz / rate));
    float y = 0;
    for (float& s : b) {
        y += a * (s - y);
        s = y;
    }
}

void HighPass(Buffer& b, float cutoffHz, int rate) {
    if (cutoffHz <= 0 || b.empty()) return;
    // A copy is needed because LowPass overwrites its input; what it takes away is the high part.
    Buffer low = b;
    LowPass(low, cutoffHz, rate);
    for (size_t i = 0; i < b.size(); ++i) b[i] -= low[i];
}

void BandPass(Buffer& b, float centreHz, float q, int rate) {
    if (centreHz <= 0 || q <= 0 || b.empty()) return;
    // The constant-peak band-pass biquad.
    double w = kTwoPi * std::min<double>(centreHz, rate * 0.45) / rate, alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha, b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : b) {
        double x = s, y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        // x1 has no term in the sum, but it must be kept as the next sample's x2. The older value
        // is overwritten first, so none is lost.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        s = static_cast<float>(y);
    }
}

void MakeLoop(Buffer& b, float fadeSeconds, int rate) {
    size_t fade = std::min(static_cast<size_t>(SampleCount(fadeSeconds, rate)), b.size() / 2);
    if (fade == 0) return;
    size_t length = b.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(fade);
        // With 10000 samples and a fade of 1000, sample 0 becomes old sample 9000, which follows
        // 8999, the new last one.
        b[i] = b[i] * t + b[length + i] * (1.0f - t);
    }
    b.resize(length);
}

void FadeEdges(Buffer& b, float inSeconds, float outSeconds, int rate) {
    size_t in = std::min(static_cast<size_t>(SampleCount(inSeconds, rate)), b.size());
    size_t out = std::min(static_cast<size_t>(SampleCount(outSeconds, rate)), b.size());
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Mix(Buffer& into, const Buffer& src, float gain, int offset, bool wrap) {
    if (offset < 0) offset = 0;
    if (!wrap && into.size() < offset + src.size()) into.resize(offset + src.size(), 0.0f);
    // An empty buffer would make the modulo below divide by 0. With wrap, 4 samples at offset 8
    // into 10 land on 8, 9, 0 and 1.
    if (into.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) into[(offset + i) % into.size()] += gain * src[i];
}

void Gain(Buffer& b, float gain) {
    for (float& s : b) s *= gain;
}

float Peak(const Buffer& b) {
    float p = 0;
    for (float s : b) p = std::max(p, std::fabs(s));
    return p;
}

void Normalise(Buffer& b, float peak) {
    float p = Peak(b);
    if (p > 1e-6f) Gain(b, peak / p);
}

void Limit(Buffer& b, float ceiling) {
    // Linear up to the knee, then a tanh curve that approaches the ceiling.
    float knee = ceiling * 0.7f, room = ceiling - knee;
    for (float& s : b) {
        float m = std::fabs(s);
        // At the default ceiling the knee is 0.686, so 1.0 comes out near 0.918. tanh has slope 1
        // at 0, so the curve joins without a kink.
        if (m > knee) s = std::copysign(knee + room * std::tanh((m - knee) / room), s);
    }
}

float NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

int NoteFromName(const char* name) {
    if (!name || !*name) return -1;
    // Semitones above C, where each octave starts.
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semi = kSemis[letter - 'A'];
    const char* p = name + 1;
    if (*p == '#') { ++semi; ++p; }
    else if (*p == 'b') { --semi; ++p; }
    bool negative = *p == '-';
    if (negative) ++p;
    if (*p < '0' || *p > '9' || p[1] != '\0') return -1;
    int octave = (*p - '0') * (negative ? -1 : 1);
    // C4 gives 5 * 12 + 0 = 60 and Bb3 gives 4 * 12 + 10 = 58; G9 is 127, the highest that passes.
    int note = (octave + 1) * 12 + semi;
    return note >= 0 && note <= 127 ? note : -1;
}

}  // namespace eng::synth
