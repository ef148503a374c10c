// The game's TrueType font, baked once into an atlas texture through stb_truetype. Glyph
// metrics are in ems (1 = the font's size); y grows upwards from the baseline.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/texture.h"

namespace eng {

struct FontGlyph {
    float advance = 0.6f;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // quad around the pen position
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;   // atlas coordinates
};

class Font {
public:
    // The shipped font (data/fonts/DejaVuSans-Bold.ttf). When it cannot be read, one log
    // line, and text is laid out with plain boxes so the game still runs.
    static Font& Default();
    // Loads a font file; false (with one log line) when the file is missing or not a font.
    bool Load(const std::string& path);

    bool loaded() const { return loaded_; }
    bool HasGlyph(uint32_t codepoint) const { return glyphs_.count(codepoint) != 0; }
    // The glyph of a code point; a missing one gives the glyph of '?'.
    const FontGlyph& Glyph(uint32_t codepoint) const;
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    const TexturePtr& atlas() const { return atlas_; }

private:
    void MakeFallback();
    bool loaded_ = false;
    std::unordered_map<uint32_t, FontGlyph> glyphs_;
    FontGlyph box_;
    float lineHeight_ = 1.2f;
    float ascent_ = 0.9f;
    TexturePtr atlas_;
};

}  // namespace eng
