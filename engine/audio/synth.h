// A small synthesiser for the game's sounds: oscillators, noise, envelopes, one-pole
// filters and mixing, all on mono float buffers. Everything is deterministic: noise takes
// a seed, so the same recipe gives the same clip on every run.
#pragma once

#include <cstdint>
#include <vector>

namespace eng::synth {

inline constexpr int kRate = 44100;

using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain level 0..1. The note is held for `hold`
// seconds from its start (release begins then).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.1f;
    float level(float t, float hold) const;
    float length(float hold) const { return hold + release; }
};

int SampleCount(float seconds, int rate = kRate);
// The sine of a phase given in whole turns (0.25 is the peak), from a table: oscillators
// and slow modulations call it for every sample.
float Sine01(double phase);
// A tone of constant frequency; `duty` is the high share of a square wave.
Buffer Tone(Wave wave, float frequency, float seconds, float amplitude = 1.0f, int rate = kRate, float duty = 0.5f,
            uint32_t seed = 1);
// A tone whose frequency glides from `from` to `to` (exponentially) over its length.
Buffer Sweep(Wave wave, float from, float to, float seconds, float amplitude = 1.0f, int rate = kRate);
// A tone whose frequency swings around `centre` by `depth` Hz at `rate` Hz (a siren).
Buffer Vibrato(Wave wave, float centre, float depth, float swingHz, float seconds, float amplitude = 1.0f,
               int rate = kRate);
Buffer Noise(float seconds, float amplitude = 1.0f, uint32_t seed = 1, int rate = kRate);

void ApplyEnvelope(Buffer& b, const Envelope& env, float hold, int rate = kRate);
// Exponential fade to silence over the buffer: amplitude halves every `halfLife` seconds.
void ApplyDecay(Buffer& b, float halfLife, int rate = kRate);
void LowPass(Buffer& b, float cutoffHz, int rate = kRate);
void HighPass(Buffer& b, float cutoffHz, int rate = kRate);
// A resonant band around `centreHz` (two-pole, peak gain 1); `q` sets how narrow it is.
// Formants of a voice and the body of a bell are made with it.
void BandPass(Buffer& b, float centreHz, float q, int rate = kRate);
// Makes a buffer loop without a click: its last `fadeSeconds` are cross-faded into its
// start and cut off, so the end runs on into the beginning.
void MakeLoop(Buffer& b, float fadeSeconds, int rate = kRate);
// Short fades at both ends of a one-shot, so it starts and stops without a click.
void FadeEdges(Buffer& b, float inSeconds = 0.002f, float outSeconds = 0.01f, int rate = kRate);
// Adds `src` times `gain` into `into` starting at sample `offset`; `into` grows as needed,
// or, with `wrap`, the part past the end wraps to the start (for seamless loops).
void Mix(Buffer& into, const Buffer& src, float gain = 1.0f, int offset = 0, bool wrap = false);
void Gain(Buffer& b, float gain);
// Scales so the loudest sample is `peak` (never up from silence).
void Normalise(Buffer& b, float peak = 0.89f);
// Soft limiter: leaves quiet samples alone and bends loud ones under 1, so nothing clips.
void Limit(Buffer& b, float ceiling = 0.98f);
float Peak(const Buffer& b);

// Frequency of a note by MIDI number (69 is A at 440 Hz).
float NoteFrequency(int midiNote);
// A note name such as "C4", "F#2" or "Bb3" as a MIDI number; -1 when it is not a note.
int NoteFromName(const char* name);

}  // namespace eng::synth
