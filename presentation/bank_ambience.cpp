// Each map's ambience, calm and with the police about: desert wind, winter hush, breeze and
// birds in the peaks, dtroit's traffic hum, vegas' crowd and neon buzz. Loops of 6 s.
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "presentation/sound_bank.h"

namespace sound_bank {
namespace {

using namespace eng::synth;

constexpr int R = kHalfRate;
constexpr float kSeconds = 6.0f, kFade = 0.5f, kLength = kSeconds + kFade;

// Scales a buffer by a slow swell: `depth` of it comes and goes `cycles` times a loop.
void swell(Buffer& b, float depth, float cycles, float phase) {
    for (size_t i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / R / kSeconds;
        b[i] *= 1.0f - depth * 0.5f * (1.0f + Sine01(cycles * t + phase));
    }
}

Buffer wind(float cutoff, float depth, uint32_t seed) {
    Buffer b = Noise(kLength, 1.0f, seed, R);
    LowPass(b, cutoff, R);
    LowPass(b, cutoff, R);
    swell(b, depth, 2, 0.1f);
    return b;
}

Buffer birds(uint32_t seed) {
    Buffer b(SampleCount(kLength, R), 0.0f);
    const float at[] = {0.4f, 1.9f, 2.2f, 3.6f, 4.8f, 5.1f};
    for (size_t i = 0; i < std::size(at); ++i) {
        float base = 2600 + 300.0f * static_cast<float>((seed + i * 7) % 5);
        for (int c = 0; c < 3; ++c)
            Put(b, Blip(Wave::Sine, base, base * 1.4f, 0.07f, 0.03f, R), at[i] + 0.1f * c, 0.35f, R);
    }
    return b;
}

Buffer traffic(uint32_t seed) {
    Buffer b = Noise(kLength, 1.0f, seed, R);
    LowPass(b, 160, R);
    LowPass(b, 160, R);
    Mix(b, Tone(Wave::Sine, 55, kLength, 0.05f, R));
    // Cars passing by far off.
    const float at[] = {0.5f, 2.8f, 4.4f};
    for (float t : at) {
        Buffer pass = Vibrato(Wave::Saw, 95, 20, 0.4f, 1.6f, 0.08f, R);
        LowPass(pass, 500, R);
        ApplyEnvelope(pass, {0.7f, 0.2f, 0.8f, 0.7f}, 0.9f, R);
        Put(b, pass, t, 1.0f, R);
    }
    return b;
}

Buffer crowd(uint32_t seed) {
    Buffer b(SampleCount(kLength, R), 0.0f);
    const float bands[] = {450, 900, 1600, 2600};
    for (size_t i = 0; i < std::size(bands); ++i) {
        Buffer chatter = Noise(kLength, 1.0f, seed + static_cast<uint32_t>(i), R);
        BandPass(chatter, bands[i], 3, R);
        swell(chatter, 0.7f, 5 + static_cast<float>(i) * 2, 0.2f * static_cast<float>(i));
        Mix(b, chatter, 1.0f / (1.0f + static_cast<float>(i) * 0.4f));
    }
    // The neon tubes' buzz, twice the mains frequency.
    Buffer buzz = Tone(Wave::Square, 120, kLength, 0.08f, R);
    LowPass(buzz, 1500, R);
    Mix(b, buzz);
    return b;
}

// Sirens far off and a helicopter's beat: what the police add to a map's ambience, the
// same over every map, so it is made once.
const Buffer& policeLayer() {
    static const Buffer layer = [] {
        Buffer far = Vibrato(Wave::Triangle, 950, 350, 0.5f, kLength, 0.12f, R);
        LowPass(far, 1200, R);
        Buffer rotor = Noise(kLength, 1.0f, 600, R);
        LowPass(rotor, 250, R);
        for (size_t i = 0; i < rotor.size(); ++i) {
            // Five smooth thumps a second.
            float lift = 0.5f - 0.5f * Sine01(5.0 * static_cast<double>(i) / R + 0.25);
            rotor[i] *= lift * lift * lift;
        }
        Mix(far, rotor, 0.5f);
        return far;
    }();
    return layer;
}

Buffer police(Buffer calm) {
    Normalise(calm, 0.5f);
    Mix(calm, policeLayer());
    return calm;
}

Buffer calmOf(const std::string& map) {
    if (map == "desert") return wind(600, 0.6f, 500);
    if (map == "winter") {
        Buffer b = wind(300, 0.3f, 510);
        Buffer hiss = Noise(kLength, 0.05f, 511, R);
        HighPass(hiss, 4000, R);
        Mix(b, hiss);
        return b;
    }
    if (map == "peaks") {
        Buffer b = wind(900, 0.5f, 520);
        Normalise(b, 0.4f);
        Mix(b, birds(521));
        return b;
    }
    if (map == "dtroit") return traffic(530);
    return crowd(540);
}

std::vector<Entry> entries() {
    std::vector<Entry> out;
    for (const std::string& map : MapSounds()) {
        out.push_back({"ambient_" + map + "_calm", true, R, [map] { return Loop(calmOf(map), kFade, 0.5f, R); }});
        // The police version is the calm one (made once) with the police on top.
        out.push_back({"ambient_" + map + "_police", true, R, [map] {
            const eng::AudioClip* calm = eng::AudioClip::Find("ambient_" + map + "_calm");
            // The calm loop is seamless, so it runs on past its end into the cross-fade.
            Buffer base(SampleCount(kLength, R), 0.0f);
            if (calm && calm->samples() > 0)
                for (size_t i = 0; i < base.size(); ++i) base[i] = calm->data()[i % calm->data().size()];
            return Loop(police(std::move(base)), kFade, 0.55f, R);
        }});
    }
    return out;
}

const bool kAdded = Add(entries());

}  // namespace
}  // namespace sound_bank
