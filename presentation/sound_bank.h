// The game's sound bank: every clip is synthesised in code from a recipe and known by
// name ("engine_sedan", "siren_light", "music_desert_chase_0"), so scene data and templates
// name clips the same way they name templates. Recipes are deterministic (seeded noise),
// peak below 1, and loops join their end to their start without a click. A clip is made
// the first time something asks for it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/synth.h"

namespace sound_bank {

using eng::synth::Buffer;
using eng::synth::Wave;

// Music and ambience are made at half rate: a third of the memory, and nothing of theirs
// lives above 11 kHz.
inline constexpr int kFullRate = eng::synth::kRate;
inline constexpr int kHalfRate = eng::synth::kRate / 2;

struct Entry {
    std::string name;
    bool loop = false;
    int rate = kFullRate;
    std::function<Buffer()> make;
};

// Adds entries to the bank and defines their clips; each bank file calls it once at start.
bool Add(std::vector<Entry> entries);
// Every clip of the bank, in the order the files added them.
const std::vector<Entry>& Entries();

// The maps whose ambience and music the bank holds, by scene name.
const std::vector<std::string>& MapSounds();
// The sound set a level uses: its own map's, or the desert's for a level of no main map.
std::string MapSoundSet(const std::string& scene);

// Finishing steps: a one-shot fades in and out at its very ends; a loop cross-fades its
// last `fade` seconds into its start. Both are scaled to `peak` and limited under 1.
Buffer OneShot(Buffer b, float peak = 0.89f, int rate = kFullRate);
Buffer Loop(Buffer b, float fade, float peak = 0.89f, int rate = kFullRate);

// Building blocks the recipes share.
// Filtered noise that dies away, halving every `halfLife` seconds.
Buffer Burst(float seconds, float lowPass, float highPass, float halfLife, uint32_t seed, int rate = kFullRate);
// A tone that glides from `from` to `to` Hz under a short attack and an exponential tail.
Buffer Blip(Wave wave, float from, float to, float seconds, float halfLife, int rate = kFullRate);
// A struck bell: a few inharmonic partials ringing out from `frequency`.
Buffer Bell(float frequency, float seconds, float halfLife, int rate = kFullRate);
// Bells one after another, `gap` seconds apart.
Buffer Chime(std::initializer_list<float> frequencies, float gap, float ring, int rate = kFullRate);
// Adds `src` times `gain` into `into` at `at` seconds (growing `into` as needed).
void Put(Buffer& into, const Buffer& src, float at, float gain = 1.0f, int rate = kFullRate);

}  // namespace sound_bank
