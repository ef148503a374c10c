// Gunshots for each weapon of the weapon table (by index, "gun_shot_0" to "gun_shot_12"),
// the minigun's wind-up and cool-down, the flame loop, the laser, the police and helicopter
// guns and bullet hits. Shots are filtered noise with sharp envelopes and a low thump.
#include "presentation/sound_bank.h"

namespace sound_bank {
namespace {

using namespace eng::synth;

struct Shot {
    float length;      // seconds
    float bright;      // low-pass of the crack, Hz
    float thump;       // body pitch, Hz (0: none)
    float tail;        // half-life of the tail
    int pellets;       // extra cracks right after (shotguns)
    float peak;
};

Buffer shot(const Shot& s, uint32_t seed) {
    Buffer b = Burst(s.length, s.bright, 120, s.tail, seed);
    if (s.thump > 0) Put(b, Blip(Wave::Sine, s.thump, s.thump * 0.4f, s.length * 0.6f, s.tail * 0.8f), 0, 0.9f);
    for (int i = 0; i < s.pellets; ++i)
        Put(b, Burst(0.05f, s.bright, 800, 0.01f, seed + 100 + i), 0.008f * (i + 1), 0.4f);
    return OneShot(b, s.peak);
}

// By weapon index: pistol, shotgun, minigun, sniper rifle, grenades, bazooka, submachine
// gun, sawed-off shotgun, flamethrower, heavy pistol, assault rifle, laser gun, lazy.
const Shot kShots[13] = {
    {0.18f, 6000, 180, 0.035f, 0, 0.7f},  {0.45f, 4000, 110, 0.09f, 5, 0.85f}, {0.09f, 7000, 160, 0.018f, 0, 0.6f},
    {0.6f, 9000, 90, 0.12f, 0, 0.85f},    {0.3f, 1500, 70, 0.08f, 0, 0.7f},   {0.7f, 2000, 60, 0.18f, 0, 0.85f},
    {0.1f, 6500, 200, 0.02f, 0, 0.6f},    {0.5f, 3500, 95, 0.1f, 7, 0.88f},   {0.25f, 2500, 0, 0.08f, 0, 0.5f},
    {0.3f, 5000, 120, 0.06f, 0, 0.8f},    {0.14f, 7000, 150, 0.03f, 0, 0.7f}, {0.3f, 0, 0, 0, 0, 0.6f},
    {0.2f, 3000, 220, 0.05f, 0, 0.6f},
};

// Bullet hits: the noise band and the ricochet's ring.
const float kHits[3][2] = {{7000, 3000}, {4000, 1500}, {9000, 4500}};

Buffer laser() {
    Buffer b = Blip(Wave::Square, 2400, 300, 0.3f, 0.1f);
    Mix(b, Blip(Wave::Sine, 3600, 500, 0.3f, 0.08f), 0.5f);
    LowPass(b, 7000);
    return OneShot(b, 0.6f);
}

std::vector<Entry> entries() {
    std::vector<Entry> out;
    for (int i = 0; i < 13; ++i) {
        std::string name = "gun_shot_" + std::to_string(i);
        if (i == 11) out.push_back({name, false, kFullRate, laser});
        else if (i == 8) out.push_back({name, false, kFullRate, [] {
            Buffer b = Burst(0.35f, 2500, 150, 0.1f, 208);
            ApplyEnvelope(b, {0.04f, 0.1f, 0.6f, 0.2f}, 0.1f);
            return OneShot(b, 0.5f);
        }});
        else out.push_back({name, false, kFullRate, [i] { return shot(kShots[i], 200 + static_cast<uint32_t>(i)); }});
    }
    out.push_back({"minigun_windup", false, kFullRate, [] {
        Buffer b = Sweep(Wave::Saw, 60, 420, 1.2f, 0.6f);
        LowPass(b, 1800);
        Mix(b, Burst(1.2f, 3000, 600, 2.0f, 220), 0.2f);
        ApplyEnvelope(b, {0.1f, 0.2f, 0.9f, 0.05f}, 1.15f);
        return OneShot(b, 0.6f);
    }});
    out.push_back({"minigun_cooldown", false, kFullRate, [] {
        Buffer b = Sweep(Wave::Saw, 420, 50, 1.3f, 0.6f);
        LowPass(b, 1500);
        ApplyDecay(b, 0.45f);
        return OneShot(b, 0.55f);
    }});
    out.push_back({"flame_loop", true, kFullRate, [] {
        Buffer b = Noise(1.05f, 1.0f, 221);
        LowPass(b, 1400);
        Buffer roar = Noise(1.05f, 1.0f, 222);
        BandPass(roar, 180, 1.5f);
        Mix(b, roar, 1.5f);
        return Loop(b, 0.05f, 0.55f);
    }});
    out.push_back({"laser_shot", false, kFullRate, laser});
    out.push_back({"police_gun", false, kFullRate, [] { return shot({0.16f, 5000, 170, 0.03f, 0, 0.65f}, 230); }});
    out.push_back({"heli_gun", false, kFullRate, [] {
        Buffer b;
        for (int i = 0; i < 3; ++i) Put(b, Burst(0.08f, 6000, 200, 0.015f, 231 + i), 0.045f * i);
        Put(b, Blip(Wave::Sine, 150, 70, 0.15f, 0.04f), 0, 0.7f);
        return OneShot(b, 0.65f);
    }});
    for (int i = 0; i < 3; ++i)
        out.push_back({"bullet_hit_" + std::to_string(i), false, kFullRate, [i] {
            const float* h = kHits[i];
            Buffer b = Burst(0.12f, h[0], 500, 0.02f, 240 + static_cast<uint32_t>(i));
            Put(b, Blip(Wave::Triangle, h[1], h[1] * 0.7f, 0.1f, 0.025f), 0, 0.4f);
            return OneShot(b, 0.55f);
        }});
    return out;
}

const bool kAdded = Add(entries());

}  // namespace
}  // namespace sound_bank
