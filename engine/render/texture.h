// Textures: RGBA pictures made in code and named so scene data can refer to them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class FilterMode { Point = 0, Bilinear = 1 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

class Texture2D {
public:
    // Sizes below 1 become 1; the picture starts white.
    Texture2D(int width, int height, std::string name = "Texture");
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // Coordinates outside the picture are ignored (set) or clamped (get).
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Fill(Color c);
    // Makes the changes visible to the drawing side.
    void Apply();
    const std::vector<uint32_t>& pixels() const { return pixels_; }  // RGBA8, row 0 at the bottom
    uint64_t version() const { return version_; }

private:
    std::string name_;
    int width_, height_;
    std::vector<uint32_t> pixels_;
    uint64_t version_;
};

using TexturePtr = std::shared_ptr<Texture2D>;

class Textures {
public:
    static void Register(const std::string& name, TexturePtr texture);
    // Null with one log line for an unknown name. "white" always exists.
    static TexturePtr Get(std::string_view name);
    static bool Exists(std::string_view name);
};

}  // namespace eng
