// Pictures the interface draws on its quads, made in code and registered by name so scene
// data can list them: "vhsNoise0".."vhsNoise3", the tape noise behind the round's end panels,
// and "cardPicture0".."cardPicture5" and "cardPowerful0".."cardPowerful2", the card faces an
// item box shuffles through (a powerful card's face is ringed in the palette's red).
#include <cstdint>
#include <string>

#include "engine/render/texture.h"

namespace {

using eng::Color;

// A small deterministic hash, so each noise frame looks the same on every run.
float noise(uint32_t n) {
    n = (n << 13) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    return static_cast<float>(n & 0x7fffffffu) / 2147483647.0f;
}

void tapeNoise(int frame) {
    constexpr int kSize = 64;
    auto t = std::make_shared<eng::Texture2D>(kSize, kSize, "vhsNoise" + std::to_string(frame));
    for (int y = 0; y < kSize; ++y) {
        // Rows drift a little in brightness, as a worn tape's lines do.
        const float row = 0.06f + 0.05f * noise(static_cast<uint32_t>(y * 7 + frame * 131));
        for (int x = 0; x < kSize; ++x) {
            const float v = row + 0.1f * noise(static_cast<uint32_t>(x + y * kSize + frame * 9973));
            t->SetPixel(x, y, Color{v, v, v * 1.15f, 1});
        }
    }
    t->Apply();
    eng::Textures::Register(t->name(), t);
}

// A card face: a dark card in one of the palette's colours with a bright band across it.
void cardFace(const std::string& name, Color colour, bool powerful) {
    constexpr int kW = 24, kH = 32;
    auto t = std::make_shared<eng::Texture2D>(kW, kH, name);
    const Color dark{0.04f, 0.055f, 0.08f, 1};
    const Color ring{0.949f, 0.035f, 0.243f, 1};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool edge = x < 2 || y < 2 || x >= kW - 2 || y >= kH - 2;
            const bool band = y >= kH / 2 - 4 && y < kH / 2 + 4 && x >= 4 && x < kW - 4;
            t->SetPixel(x, y, edge ? (powerful ? ring : colour) : band ? colour : dark);
        }
    t->Apply();
    eng::Textures::Register(name, t);
}

const bool kRegistered = [] {
    for (int i = 0; i < 4; ++i) tapeNoise(i);
    const Color palette[] = {{0.169f, 0.773f, 1.0f, 1}, {0.906f, 1.0f, 0.0f, 1}, {0.95f, 0.95f, 0.95f, 1},
                             {0.2f, 0.85f, 0.4f, 1},    {1.0f, 0.55f, 0.1f, 1},  {0.7f, 0.35f, 1.0f, 1}};
    for (int i = 0; i < 6; ++i) cardFace("cardPicture" + std::to_string(i), palette[i], false);
    for (int i = 0; i < 3; ++i) cardFace("cardPowerful" + std::to_string(i), palette[i], true);
    return true;
}();

}  // namespace
