// Car, police and world sounds: engine loops per size class, nitro and turbo, the skid,
// landings, repairs, the force field, sirens, the countdown, the wave raise, crashes,
// explosions, debris, props, trees and the train.
#include <cmath>

#include "presentation/sound_bank.h"

namespace sound_bank {
namespace {

using namespace eng::synth;

// An engine at idle-to-cruise revs: firing pulses at `fire` Hz through the exhaust's
// resonance, a little rumble under it. The car's sound component bends its pitch by speed.
Buffer engine(float fire, float resonance, float rumble, uint32_t seed) {
    const float seconds = 1.0f;
    Buffer b = Tone(Wave::Saw, fire, seconds + 0.05f, 1.0f);
    Buffer pulse = Tone(Wave::Square, fire / 2, seconds + 0.05f, 0.5f, kFullRate, 0.3f);
    Mix(b, pulse);
    LowPass(b, resonance);
    Buffer grit = Noise(seconds + 0.05f, rumble, seed);
    LowPass(grit, resonance * 0.6f);
    Mix(b, grit);
    return Loop(b, 0.05f, 0.7f);
}

// A siren sweeping between `low` and `high` Hz, `period` seconds a sweep.
Buffer siren(float low, float high, float period, Wave wave, int sweeps) {
    float seconds = period * sweeps;
    float centre = (low + high) / 2, depth = (high - low) / 2;
    Buffer b = Vibrato(wave, centre, depth, 1.0f / period, seconds + 0.04f, 1.0f);
    LowPass(b, 3500);
    HighPass(b, 300);
    return Loop(b, 0.04f, 0.6f);
}

Buffer crash(float body, uint32_t seed, float length) {
    Buffer b = Burst(length, body * 6, 60, length / 5, seed);
    Put(b, Blip(Wave::Sine, body, body * 0.5f, length * 0.6f, length / 6), 0, 0.8f);
    // Glass and metal ring on after the thud.
    Buffer ring = Burst(length, 9000, 2500, length / 3, seed + 7);
    Mix(b, ring, 0.25f);
    return OneShot(b, 0.75f);
}

Buffer explosion(float size, uint32_t seed) {
    float length = 0.8f + size * 0.6f;
    Buffer b = Burst(length, 900 + 400 * size, 30, length / 4, seed);
    Put(b, Blip(Wave::Sine, 90 - size * 15, 30, length * 0.7f, length / 5), 0, 1.0f);
    Buffer crack = Burst(0.12f, 8000, 1000, 0.02f, seed + 1);
    Mix(b, crack, 0.8f);
    // Rubble falling back.
    for (int i = 0; i < 3 + static_cast<int>(size * 3); ++i)
        Put(b, Burst(0.08f, 4000, 400, 0.02f, seed + 10 + i), 0.25f + 0.13f * i, 0.25f);
    return OneShot(b, 0.8f);
}

const bool kAdded = Add({
    {"engine_small", true, kFullRate, [] { return engine(90, 900, 0.15f, 11); }},
    {"engine_sedan", true, kFullRate, [] { return engine(70, 700, 0.2f, 12); }},
    {"engine_heavy", true, kFullRate, [] { return engine(46, 450, 0.3f, 13); }},
    {"nitro", false, kFullRate,
     [] {
         Buffer b = Burst(1.3f, 5000, 300, 0.6f, 14);
         ApplyEnvelope(b, {0.08f, 0.2f, 0.8f, 0.6f}, 0.7f);
         Put(b, Blip(Wave::Saw, 120, 260, 1.2f, 0.6f), 0, 0.35f);
         return OneShot(b, 0.75f);
     }},
    {"turbo", false, kFullRate,
     [] {
         Buffer b = Sweep(Wave::Sine, 900, 3200, 0.7f, 0.6f);
         Mix(b, Burst(0.7f, 7000, 1500, 0.25f, 15), 0.8f);
         ApplyEnvelope(b, {0.02f, 0.2f, 0.6f, 0.3f}, 0.4f);
         return OneShot(b, 0.7f);
     }},
    {"skid", true, kFullRate,
     [] {
         // Tyre squeal: a wavering narrow band of noise over a whistle.
         Buffer b = Noise(1.05f, 1.0f, 16);
         BandPass(b, 1700, 6);
         Buffer whistle = Vibrato(Wave::Triangle, 1700, 60, 7, 1.05f, 0.4f);
         Mix(b, whistle);
         return Loop(b, 0.05f, 0.55f);
     }},
    {"landing", false, kFullRate,
     [] {
         Buffer b = Blip(Wave::Sine, 120, 45, 0.35f, 0.08f);
         Mix(b, Burst(0.3f, 1200, 60, 0.05f, 17), 0.7f);
         Put(b, Burst(0.15f, 6000, 1500, 0.03f, 18), 0.04f, 0.3f);
         return OneShot(b, 0.8f);
     }},
    {"repair", false, kFullRate,
     [] {
         Buffer b;
         for (int i = 0; i < 3; ++i) Put(b, Burst(0.06f, 9000, 2500, 0.015f, 19 + i), i * 0.11f, 0.6f);
         Put(b, Chime({1568, 2093}, 0.08f, 0.5f), 0.33f);
         return OneShot(b, 0.7f);
     }},
    {"forcefield", false, kFullRate,
     [] {
         Buffer b = Vibrato(Wave::Sine, 520, 180, 22, 0.5f, 1.0f);
         Mix(b, Burst(0.5f, 8000, 2000, 0.1f, 22), 0.4f);
         ApplyDecay(b, 0.12f);
         return OneShot(b, 0.7f);
     }},

    // Police: the light cars wail, the heavy ones yelp lower and rougher.
    {"siren_light", true, kFullRate, [] { return siren(650, 1400, 2.0f, Wave::Triangle, 1); }},
    {"siren_heavy", true, kFullRate, [] { return siren(480, 1050, 0.36f, Wave::Square, 5); }},
    {"countdown_beep", false, kFullRate,
     [] { return OneShot(Blip(Wave::Square, 988, 988, 0.16f, 0.08f), 0.6f); }},
    {"wave_up", false, kFullRate,
     [] {
         Buffer b = Sweep(Wave::Saw, 220, 880, 0.6f, 0.7f);
         LowPass(b, 3000);
         Put(b, Blip(Wave::Square, 880, 880, 0.25f, 0.12f), 0.55f, 0.5f);
         Put(b, Blip(Wave::Square, 1175, 1175, 0.3f, 0.15f), 0.7f, 0.5f);
         return OneShot(b, 0.75f);
     }},

    // Crash hits: a thud with metal ringing, three weights.
    {"crash_hit_0", false, kFullRate, [] { return crash(140, 31, 0.35f); }},
    {"crash_hit_1", false, kFullRate, [] { return crash(100, 32, 0.45f); }},
    {"crash_hit_2", false, kFullRate, [] { return crash(70, 33, 0.6f); }},

    {"explosion_small", false, kFullRate, [] { return explosion(0, 34); }},
    {"explosion_medium", false, kFullRate, [] { return explosion(1, 35); }},
    {"explosion_large", false, kFullRate, [] { return explosion(2, 36); }},
    {"debris", false, kFullRate,
     [] {
         Buffer b;
         for (int i = 0; i < 7; ++i)
             Put(b, Burst(0.1f, 3000 + 500 * i, 300, 0.025f, 50 + i), 0.06f * i + 0.02f * (i % 3), 0.7f - 0.06f * i);
         return OneShot(b, 0.7f);
     }},
    {"prop_break", false, kFullRate,
     [] {
         Buffer b = Burst(0.4f, 2500, 150, 0.07f, 60);
         Put(b, Blip(Wave::Triangle, 300, 120, 0.2f, 0.05f), 0, 0.6f);
         Put(b, Burst(0.15f, 5000, 800, 0.03f, 61), 0.12f, 0.4f);
         return OneShot(b, 0.75f);
     }},
    {"tree_rustle", false, kFullRate,
     [] {
         Buffer b = Noise(0.8f, 1.0f, 62);
         BandPass(b, 3500, 0.8f);
         ApplyEnvelope(b, {0.05f, 0.2f, 0.5f, 0.4f}, 0.35f);
         Buffer crack = Burst(0.12f, 2500, 300, 0.03f, 63);
         Mix(b, crack, 0.6f);
         return OneShot(b, 0.6f);
     }},
    {"train_bell", false, kFullRate,
     [] {
         Buffer b;
         for (int i = 0; i < 6; ++i) Put(b, Bell(1245, 0.5f, 0.12f), i * 0.25f);
         return OneShot(b, 0.7f);
     }},
    {"train_horn", false, kFullRate,
     [] {
         // Two reeds a minor third apart, held.
         Buffer b = Tone(Wave::Saw, 277, 1.6f, 0.5f);
         Mix(b, Tone(Wave::Saw, 330, 1.6f, 0.5f));
         LowPass(b, 1600);
         ApplyEnvelope(b, {0.08f, 0.1f, 0.9f, 0.3f}, 1.3f);
         return OneShot(b, 0.75f);
     }},
});

}  // namespace
}  // namespace sound_bank
