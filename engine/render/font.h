// The game's TrueType font, its regular and bold faces baked once into one atlas texture
// through stb_truetype, so that mixed texts still draw from one texture. Glyph metrics are
// in ems (1 = the font's size); y grows upwards from the baseline.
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

enum class FontFace { Regular = 0, Bold = 1 };

class Font {
public:
    // The shipped font (data/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf). When the
    // regular face cannot be read, one log line, and text is laid out with plain boxes so
    // the game still runs.
    static Font& Default();
    // Loads the regular face and, when a path is given, the bold one; false (with one log
    // line) when the regular file is missing or not a font. A bold file that cannot be read
    // costs one log line, and bold texts use the regular face.
    bool Load(const std::string& regularPath, const std::string& boldPath = {});

    bool loaded() const { return loaded_; }
    bool hasBold() const { return hasBold_; }
    bool HasGlyph(uint32_t codepoint, FontFace face = FontFace::Regular) const {
        return glyphs_.count(key(codepoint, face)) != 0;
    }
    // The glyph of a code point in a face; a missing one gives the face's glyph of '?'.
    const FontGlyph& Glyph(uint32_t codepoint, FontFace face = FontFace::Regular) const;
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    const TexturePtr& atlas() const { return atlas_; }

private:
    // Code points stop at 0x10FFFF, so the face fits in the key's top bit.
    static uint32_t key(uint32_t codepoint, FontFace face) {
        return codepoint | (face == FontFace::Bold ? 0x80000000u : 0u);
    }
    void MakeFallback();
    bool loaded_ = false;
    bool hasBold_ = false;
    std::unordered_map<uint32_t, FontGlyph> glyphs_;
    FontGlyph box_, boldBox_;
    float lineHeight_ = 1.2f;
    float ascent_ = 0.9f;
    TexturePtr atlas_;
};

}  // namespace eng
