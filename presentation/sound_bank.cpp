/*
 * Keeps the list of sounds and the building blocks their makers share. Each bank calls Add while
 * statics are being initialised, which defines an audio clip per entry and records it for Entries.
 * Makers layer Burst, Blip, Bell and Chime with Put, then finish with OneShot or Loop to set the
 * edges and the peak.
 */
#include "presentation/sound_bank.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace sound_bank {

using namespace eng::synth;

namespace {
std::vector<Entry>& all() {
    // Built on first use, since the order in which other files' initialisers call Add is not
    // fixed.
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

bool Add(std::vector<Entry> entries) {
    for (Entry& e : entries) {
        eng::AudioClip::Define(e.name, e.make, e.rate);
        // Moves the entry, so it must follow Define, which still reads its fields.
        all().push_back(std::move(e));
    }
    return true;
}

const std::vector<Entry>& Entries() { return all(); }

const std::vector<std::string>& MapSounds() {
    static const std::vector<std::string> maps{"desert", "winter", "peaks", "dtroit", "vegas"};
    return maps;
}

std::string MapSoundSet(const std::string& scene) {
    const auto& maps = MapSounds();
    // An unlisted scene such as "menu" falls back to desert.
    return std::find(maps.begin(), maps.end(), scene) != maps.end() ? scene : maps.front();
}

Buffer OneShot(Buffer b, float peak, int rate) {
    // Fading comes first so that the peak is measured on the final shape.
    FadeEdges(b, 0.002f, 0.01f, rate);
    Normalise(b, peak);
    Limit(b);
    return b;
}

Buffer Loop(Buffer b, float fade, float peak, int rate) {
    MakeLoop(b, fade, rate);
    Normalise(b, peak);
    Limit(b);
    return b;
}

Buffer Burst(float seconds, float lowPass, float highPass, float halfLife, uint32_t seed, int rate) {
    Buffer b = Noise(seconds, 1.0f, seed, rate);
    LowPass(b, lowPass, rate);
    HighPass(b, highPass, rate);
    ApplyDecay(b, halfLife, rate);
    return b;
}

Buffer Blip(Wave wave, float from, float to, float seconds, float halfLife, int rate) {
    Buffer b = Sweep(wave, from, to, seconds, 1.0f, rate);
    ApplyDecay(b, halfLife, rate);
    FadeEdges(b, 0.003f, 0.01f, rate);
    return b;
}

Buffer Bell(float frequency, float seconds, float halfLife, int rate) {
    Buffer out(SampleCount(seconds, rate), 0.0f);
    const float partials[][2] = {{1.0f, 1.0f}, {2.76f, 0.5f}, {5.4f, 0.25f}, {8.93f, 0.12f}};
    for (auto [ratio, gain] : partials) {
        // A decaying sine by turning a phasor: higher partials die away sooner.
        double w = 6.283185307179586 * std::min(frequency * ratio, rate * 0.45f) / rate;
        double c = std::cos(w), s = std::sin(w), re = 0, im = gain;
        // With a halfLife of 0.12 s the fundamental halves every 0.18 s, the 2.76 partial every
        // 0.065 s.
        double fade = std::pow(0.5, 1.0 / (halfLife / ratio * 1.5 * rate));
        for (float& x : out) {
            x += static_cast<float>(re);
            // Held in r because the next line still needs the old re.
            double r = (re * c - im * s) * fade;
            im = (re * s + im * c) * fade;
            re = r;
        }
    }
    FadeEdges(out, 0.001f, 0.01f, rate);
    return out;
}

Buffer Chime(std::initializer_list<float> frequencies, float gap, float ring, int rate) {
    Buffer out;
    float at = 0;
    for (float f : frequencies) {
        Put(out, Bell(f, ring, ring / 4, rate), at, 1.0f, rate);
        at += gap;
    }
    return out;
}

void Put(Buffer& into, const Buffer& src, float at, float gain, int rate) {
    Mix(into, src, gain, SampleCount(at, rate));
}

}  // namespace sound_bank
