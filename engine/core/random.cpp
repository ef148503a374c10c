/*
 * Keeps one generator state for the whole game and shapes its 32-bit outputs into floats,
 * integers, points, rotations and colours. They all draw from that one stream, through value() or
 * next(), so adding, dropping or reordering a draw shifts the results after it for a given seed.
 * The integer range and the point functions redraw until a value fits, so they use a varying
 * number of outputs.
 */
#include "engine/core/random.h"

#include <chrono>

namespace eng {

namespace {

// xoshiro128**: small state, fast, and good enough for gameplay; one stream for the game.
struct Stream {
    uint32_t s[4];
    explicit Stream(uint32_t seed) { seedWith(seed); }
    void seedWith(uint32_t seed) {
        // splitmix32 spreads any seed (including 0) over the whole state.
        uint32_t z = seed;
        for (uint32_t& w : s) {
            z += 0x9E3779B9u;
            uint32_t x = z;
            x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
            x = (x ^ (x >> 13)) * 0xC2B2AE35u;
            w = x ^ (x >> 16);
        }
    }
    static uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t next() {
        uint32_t result = rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 11);
        return result;
    }
};

// Built on the first call, so a draw made while other globals are still being set up finds a
// seeded stream.
Stream& stream() {
    static Stream s(0x6E74A11u);
    return s;
}

float signedUnit() { return Random::value() * 2.0f - 1.0f; }

}  // namespace

void Random::InitState(uint32_t seed) { stream().seedWith(seed); }

void Random::InitStateFromClock() {
    auto t = std::chrono::steady_clock::now().time_since_epoch().count() ^
             std::chrono::system_clock::now().time_since_epoch().count();
    // The cast keeps only the low 32 bits, so the high half is folded into them first.
    stream().seedWith(static_cast<uint32_t>(t ^ (t >> 32)));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come up, as the game expects.
    return static_cast<float>(stream().next() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, because max - min can exceed an int: the full int range gives a
    // span of 4294967295.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely, whatever the span.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // For a span of 6 the limit is 4294967292, so the top four outputs are drawn again.
    uint64_t r;
    do r = stream().next();
    while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{signedUnit(), signedUnit(), signedUnit()};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{signedUnit(), signedUnit()};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float sq = p.sqrMagnitude();
        // Points within 0.01 of the centre are redrawn, since dividing by a length near zero loses
        // the direction.
        if (sq > 1e-4f) return p / std::sqrt(sq);
    }
}

Quaternion Random::rotation() {
    // Uniform over all rotations (Shoemake).
    float u1 = value(), u2 = value() * 2 * kPi, u3 = value() * 2 * kPi;
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    float h = Range(hueMin, hueMax);
    float s = Range(saturationMin, saturationMax);
    float v = Range(valueMin, valueMax);
    Color c = Color::HSVToRGB(h, s, v);
    c.a = Range(alphaMin, alphaMax);
    return c;
}

}  // namespace eng
