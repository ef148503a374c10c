// The language choice's pictures, made in code and registered by name for scene data:
// "languagePicture0".."languagePicture6", one flag per language in the text table's order
// (English, French, Spanish, German, Italian, Portuguese, Finnish), drawn flat in a few
// colours like the rest of the interface, with a thin dark frame so each reads on the panel.
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/texture.h"

namespace {

using eng::Color;

constexpr int kW = 48, kH = 30;

// x and y run from the flag's left and bottom edge, 0 to 1.
using Design = std::function<Color(float x, float y)>;

Color rgb(int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

void flag(int language, const Design& design) {
    const std::string name = "languagePicture" + std::to_string(language);
    auto t = std::make_shared<eng::Texture2D>(kW, kH, name);
    const Color frame{0.04f, 0.055f, 0.08f, 1};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool edge = x == 0 || y == 0 || x == kW - 1 || y == kH - 1;
            t->SetPixel(x, y, edge ? frame : design((x + 0.5f) / kW, (y + 0.5f) / kH));
        }
    t->Apply();
    eng::Textures::Register(name, t);
}

Design vertical(Color a, Color b, Color c) {
    return [=](float x, float) { return x < 1.0f / 3 ? a : x < 2.0f / 3 ? b : c; };
}

Design horizontal(Color top, Color middle, Color bottom, float middleShare) {
    const float low = (1 - middleShare) / 2, high = low + middleShare;
    return [=](float, float y) { return y >= high ? top : y >= low ? middle : bottom; };
}

// A cross whose upright stands at `at` of the width (0.5 centred, less for a Nordic cross).
Design cross(Color field, Color bar, float at, float half) {
    return [=](float x, float y) {
        const float aspect = static_cast<float>(kW) / kH;
        return std::abs(x - at) * aspect < half || std::abs(y - 0.5f) < half ? bar : field;
    };
}

const bool kRegistered = [] {
    const Color white = rgb(245, 245, 245), red = rgb(206, 17, 38), blue = rgb(0, 53, 128);
    flag(0, cross(white, red, 0.5f, 0.1f));
    flag(1, vertical(rgb(0, 35, 149), white, rgb(237, 41, 57)));
    flag(2, horizontal(rgb(198, 11, 30), rgb(255, 196, 0), rgb(198, 11, 30), 0.5f));
    flag(3, horizontal(rgb(20, 20, 20), rgb(221, 0, 0), rgb(255, 206, 0), 1.0f / 3));
    flag(4, vertical(rgb(0, 146, 70), white, rgb(206, 43, 55)));
    // Green to two fifths, red beyond, a gold disc on the border.
    flag(5, [=](float x, float y) {
        const float dx = (x - 0.4f) * kW, dy = (y - 0.5f) * kH;
        if (dx * dx + dy * dy < 0.09f * kH * kH) return rgb(255, 204, 0);
        return x < 0.4f ? rgb(0, 102, 0) : rgb(255, 0, 0);
    });
    flag(6, cross(white, blue, 0.36f, 0.12f));
    return true;
}();

}  // namespace
