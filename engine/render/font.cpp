/*
 * Bakes a regular and an optional bold TrueType face into one coverage atlas and keeps a quad and
 * atlas coordinates per code point. Default() loads the shipped pair once and turns to
 * MakeFallback when that fails. Load packs both faces first, then copies the coverage into the
 * texture upside down, which the flipped v coordinates from packFace rely on. After that, Glyph
 * just looks up the map and falls back to the stored '?' glyphs.
 */
#include "engine/render/font.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_truetype.h>  // implemented by Debian's libstb

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

namespace {
// Two faces of the game's glyphs at this bake size, oversampled twice each way.
constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024;
// Pixel metrics are divided by this to give ems: an advance of 24 pixels is stored as 0.5.
constexpr float kBakePixels = 48.0f;
// Latin-1 and the block and arrow glyphs the game's texts use.
const std::pair<uint32_t, uint32_t> kRanges[] = {
    {0x20, 0x7E}, {0xA0, 0xFF}, {0x2190, 0x2193}, {0x2022, 0x2022}, {0x2026, 0x2026},
    {0x25A0, 0x25A1}, {0x25AA, 0x25AE}, {0x25B2, 0x25BA}, {0x25BC, 0x25C4}, {0x25CF, 0x25CF},
    {0x2605, 0x2606}, {0x20AC, 0x20AC},
};

// A file that cannot be opened gives an empty vector, which initFont rejects.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// stb keeps a pointer into `data`, so the vector must stay alive and unchanged while `info` is in
// use.
bool initFont(const std::vector<unsigned char>& data, stbtt_fontinfo& info) {
    return !data.empty() && stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
}

// Packs one face's glyphs into the atlas, handing each to `put`; false when some did not fit.
template <class Put>
bool packFace(stbtt_pack_context& pc, const std::vector<unsigned char>& data, const stbtt_fontinfo& info, Put put) {
    bool fits = true;
    for (auto [first, last] : kRanges) {
        // Both ends of a range count: 0x20 to 0x7E is 95 glyphs.
        int n = static_cast<int>(last - first + 1);
        std::vector<stbtt_packedchar> chars(n);
        if (!stbtt_PackFontRange(&pc, data.data(), 0, kBakePixels, static_cast<int>(first), n, chars.data())) {
            fits = false;
            continue;
        }
        for (int k = 0; k < n; ++k) {
            uint32_t cp = first + static_cast<uint32_t>(k);
            // A code point the face lacks stays out of the map, so Glyph answers with '?' instead
            // of the font's missing-glyph shape.
            if (!stbtt_FindGlyphIndex(&info, static_cast<int>(cp))) continue;
            const stbtt_packedchar& c = chars[k];
            FontGlyph g;
            g.advance = c.xadvance / kBakePixels;
            // stb measures y downwards from the baseline; ours grows upwards.
            g.x0 = c.xoff / kBakePixels;
            g.x1 = c.xoff2 / kBakePixels;
            // The sign change also swaps top and bottom: yoff -36 and yoff2 0 give y0 = 0 and y1 =
            // 0.75.
            g.y0 = -c.yoff2 / kBakePixels;
            g.y1 = -c.yoff / kBakePixels;
            g.u0 = c.x0 / static_cast<float>(kAtlasWidth);
            g.u1 = c.x1 / static_cast<float>(kAtlasWidth);
            // Atlas rows are stored bottom-up in the texture.
            g.v0 = 1.0f - c.y1 / static_cast<float>(kAtlasHeight);
            // The glyph's top row has the larger v: row 256 of 1024 gives v1 = 0.75.
            g.v1 = 1.0f - c.y0 / static_cast<float>(kAtlasHeight);
            put(cp, g);
        }
    }
    return fits;
}
}  // namespace

Font& Font::Default() {
    // Built on the first call and kept; a failed load is not tried again.
    static Font font = [] {
        Font f;
        const std::string dir = std::string(Application::dataPath()) + "/fonts/";
        if (!f.Load(dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf")) f.MakeFallback();
        return f;
    }();
    return font;
}

void Font::MakeFallback() {
    loaded_ = false;
    hasBold_ = false;
    glyphs_.clear();
    atlas_ = std::make_shared<Texture2D>(1, 1, "font fallback");
    // With the map empty, each lookup ends at this box, 0.5 em wide and 0.7 em high.
    box_ = boldBox_ = FontGlyph{0.6f, 0.05f, 0.0f, 0.55f, 0.7f, 0, 0, 1, 1};
}

bool Font::Load(const std::string& regularPath, const std::string& boldPath) {
    const std::vector<unsigned char> regular = readFile(regularPath);
    stbtt_fontinfo info, boldInfo;
    if (!initFont(regular, info)) {
        Debug::LogError("Font: cannot read \"", regularPath, "\"; texts are drawn as plain boxes");
        return false;
    }
    std::vector<unsigned char> bold;
    bool withBold = false;
    if (!boldPath.empty()) {
        bold = readFile(boldPath);
        withBold = initFont(bold, boldInfo);
        if (!withBold) Debug::LogError("Font: cannot read \"", boldPath, "\"; bold texts use the regular face");
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasWidth) * kAtlasHeight);
    stbtt_pack_context pc;
    stbtt_PackBegin(&pc, coverage.data(), kAtlasWidth, kAtlasHeight, 0, 1, nullptr);
    stbtt_PackSetOversampling(&pc, 2, 2);
    // Cleared only once the regular face is accepted, so a failed Load leaves an earlier font
    // usable.
    glyphs_.clear();
    bool fits = packFace(pc, regular, info, [&](uint32_t cp, const FontGlyph& g) { glyphs_[key(cp, FontFace::Regular)] = g; });
    if (withBold)
        fits &= packFace(pc, bold, boldInfo, [&](uint32_t cp, const FontGlyph& g) { glyphs_[key(cp, FontFace::Bold)] = g; });
    stbtt_PackEnd(&pc);
    if (!fits) Debug::LogError("Font: the glyph atlas is full; the glyphs left out are drawn as '?'");
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Makes ascent minus descent equal 1 em. With 1900, -500 and a gap of 240 font units,
    // lineHeight_ is 2640 / 2400 = 1.1.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels) / kBakePixels;
    ascent_ = ascent * scale;
    lineHeight_ = (ascent - descent + gap) * scale;
    atlas_ = std::make_shared<Texture2D>(kAtlasWidth, kAtlasHeight, "font atlas");
    for (int y = 0; y < kAtlasHeight; ++y)
        for (int x = 0; x < kAtlasWidth; ++x) {
            unsigned char a = coverage[static_cast<size_t>(y) * kAtlasWidth + x];
            // White with the coverage as alpha, so vertex colours tint the text.
            atlas_->SetPixel(x, kAtlasHeight - 1 - y, {1, 1, 1, a / 255.0f});
        }
    atlas_->Apply();
    hasBold_ = withBold;
    auto question = [&](FontFace face) {
        auto it = glyphs_.find(key('?', face));
        return it == glyphs_.end() ? FontGlyph{} : it->second;
    };
    // Must follow the packing. A face without '?' gets an empty quad that still advances 0.6 em.
    box_ = question(FontFace::Regular);
    boldBox_ = withBold ? question(FontFace::Bold) : box_;
    loaded_ = true;
    return true;
}

const FontGlyph& Font::Glyph(uint32_t cp, FontFace face) const {
    if (!hasBold_) face = FontFace::Regular;
    auto it = glyphs_.find(key(cp, face));
    if (it != glyphs_.end()) return it->second;
    return face == FontFace::Bold ? boldBox_ : box_;
}

}  // namespace eng
