#include "engine/render/font.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_truetype.h>  // implemented by Debian's libstb

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

namespace {
constexpr int kAtlas = 1024;
constexpr float kBakePixels = 48.0f;
// Latin-1 and the block and arrow glyphs the game's texts use.
const std::pair<uint32_t, uint32_t> kRanges[] = {
    {0x20, 0x7E}, {0xA0, 0xFF}, {0x2190, 0x2193}, {0x2022, 0x2022}, {0x2026, 0x2026},
    {0x25A0, 0x25A1}, {0x25AA, 0x25AE}, {0x25B2, 0x25BA}, {0x25BC, 0x25C4}, {0x25CF, 0x25CF},
    {0x2605, 0x2606}, {0x20AC, 0x20AC},
};
}  // namespace

Font& Font::Default() {
    static Font font = [] {
        Font f;
        std::string path = std::string(Application::dataPath()) + "/fonts/DejaVuSans-Bold.ttf";
        if (!f.Load(path)) f.MakeFallback();
        return f;
    }();
    return font;
}

void Font::MakeFallback() {
    loaded_ = false;
    glyphs_.clear();
    atlas_ = std::make_shared<Texture2D>(1, 1, "font fallback");
    box_ = FontGlyph{0.6f, 0.05f, 0.0f, 0.55f, 0.7f, 0, 0, 1, 1};
}

bool Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Debug::LogError("Font: cannot read \"", path, "\"; texts are drawn as plain boxes");
        return false;
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlas) * kAtlas);
    stbtt_pack_context pc;
    stbtt_PackBegin(&pc, coverage.data(), kAtlas, kAtlas, 0, 1, nullptr);
    stbtt_PackSetOversampling(&pc, 2, 2);
    glyphs_.clear();
    for (auto [first, last] : kRanges) {
        int n = static_cast<int>(last - first + 1);
        std::vector<stbtt_packedchar> chars(n);
        stbtt_PackFontRange(&pc, data.data(), 0, kBakePixels, static_cast<int>(first), n, chars.data());
        for (int k = 0; k < n; ++k) {
            uint32_t cp = first + static_cast<uint32_t>(k);
            if (!stbtt_FindGlyphIndex(&info, static_cast<int>(cp))) continue;
            const stbtt_packedchar& c = chars[k];
            FontGlyph g;
            g.advance = c.xadvance / kBakePixels;
            // stb measures y downwards from the baseline; ours grows upwards.
            g.x0 = c.xoff / kBakePixels;
            g.x1 = c.xoff2 / kBakePixels;
            g.y0 = -c.yoff2 / kBakePixels;
            g.y1 = -c.yoff / kBakePixels;
            g.u0 = c.x0 / static_cast<float>(kAtlas);
            g.u1 = c.x1 / static_cast<float>(kAtlas);
            // Atlas rows are stored bottom-up in the texture.
            g.v0 = 1.0f - c.y1 / static_cast<float>(kAtlas);
            g.v1 = 1.0f - c.y0 / static_cast<float>(kAtlas);
            glyphs_[cp] = g;
        }
    }
    stbtt_PackEnd(&pc);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels) / kBakePixels;
    ascent_ = ascent * scale;
    lineHeight_ = (ascent - descent + gap) * scale;
    atlas_ = std::make_shared<Texture2D>(kAtlas, kAtlas, "font atlas");
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x) {
            unsigned char a = coverage[static_cast<size_t>(y) * kAtlas + x];
            atlas_->SetPixel(x, kAtlas - 1 - y, {1, 1, 1, a / 255.0f});
        }
    atlas_->Apply();
    box_ = glyphs_.count('?') ? glyphs_['?'] : FontGlyph{};
    loaded_ = true;
    return true;
}

const FontGlyph& Font::Glyph(uint32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? box_ : it->second;
}

}  // namespace eng
