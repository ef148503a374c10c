/*
 * Keeps pictures as packed 32-bit pixels, along with a shared table that finds them by name.
 * Drawing into a picture changes only its pixel array; Apply then takes a new version number, so
 * edit first and apply last. The table is built with its stock pictures on first use, whichever
 * lookup or registration comes first.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/mesh.h"

namespace eng {

namespace {
// Rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, where a plain cast would give 127.
// Red lands in the low byte, alpha in the high one.
uint32_t pack(Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}
Color unpack(uint32_t p) {
    return {(p & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, ((p >> 16) & 255) / 255.0f, (p >> 24) / 255.0f};
}
}  // namespace

Texture2D::Texture2D(int width, int height, std::string name)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_, 0xFFFFFFFFu), version_(NextAssetVersion()) {}

void Texture2D::Apply() { version_ = NextAssetVersion(); }

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = pack(c);
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return unpack(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void Texture2D::Fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), pack(c)); }

namespace {
std::unordered_map<std::string, TexturePtr>& textureTable() {
    static std::unordered_map<std::string, TexturePtr> t = [] {
        std::unordered_map<std::string, TexturePtr> m;
        m["white"] = std::make_shared<Texture2D>(1, 1, "white");
        // A soft round dot, the default look of particles.
        auto dot = std::make_shared<Texture2D>(32, 32, "particle");
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Pixel centres map to -1..1 across the dot: x = 16 gives 16.5 / 16 - 1 = 0.03125.
                // Squaring the falloff softens the rim, and the corners, farther than 1 from the
                // middle, clamp to fully clear.
                float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                dot->SetPixel(x, y, {1, 1, 1, a * a});
            }
        dot->Apply();
        m["particle"] = dot;
        return m;
    }();
    return t;
}
}  // namespace

void Textures::Register(const std::string& name, TexturePtr texture) { textureTable()[name] = std::move(texture); }

TexturePtr Textures::Get(std::string_view name) {
    auto& t = textureTable();
    // Using find instead of [] keeps an unknown name from adding a null entry.
    auto it = t.find(std::string(name));
    if (it != t.end()) return it->second;
    Debug::LogWarning("Textures: no texture named \"", name, "\"");
    return nullptr;
}

bool Textures::Exists(std::string_view name) { return textureTable().count(std::string(name)) != 0; }

}  // namespace eng
