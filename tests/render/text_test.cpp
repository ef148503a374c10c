// Colour tags and the layout of 3D text.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/font.h"
#include "engine/render/rich_text.h"
#include "engine/render/text_mesh.h"

namespace {

using eng::Color;

// The tolerance of 0.003 is smaller than one step of an 8-bit channel (1/255, about 0.0039), so a
// colour that is off by a single step in some channel fails, alpha included.
bool near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.003f && std::fabs(a.g - b.g) < 0.003f && std::fabs(a.b - b.b) < 0.003f &&
           std::fabs(a.a - b.a) < 0.003f;
}

// Runs ParseTagColor over accepted and refused values. Six hex digits give alpha 1 and eight carry
// their own, so the last pair 80 becomes 128/255, about 0.502. Names match whatever their case, as
// "Red" shows. Two or seven digits, a G among the digits or an unknown name give an empty result.
TEST(RichText, TagColours) {
    struct Case {
        const char* value;
        bool ok;
        Color color;
    };
    const Case cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},
        {"#35A4C9FF", true, {0x35 / 255.f, 0xA4 / 255.f, 0xC9 / 255.f, 1}},
        {"#00ff0080", true, {0, 1, 0, 0x80 / 255.f}},
        {"orange", true, {1, 0xA5 / 255.f, 0, 1}},
        {"Red", true, {1, 0, 0, 1}},
        {"#12", false, {}},
        {"#GG0000", false, {}},
        {"#1234567", false, {}},
        {"chartreuse", false, {}},
    };
    for (const Case& c : cases) {
        auto got = eng::ParseTagColor(c.value);
        // This has to be an ASSERT: going on after a mismatch would read the value of an empty
        // optional in the check below.
        ASSERT_EQ(got.has_value(), c.ok) << c.value;
        if (c.ok) {
            EXPECT_TRUE(near(*got, c.color)) << c.value;
        }
    }
}

// Nested colour tags behave like a stack. Closing the orange tag returns F to the half-transparent
// green around it, not to the grey of the style, and the bold tag around B leaves the red alone.
TEST(TextLayout, GlyphsCarryTheirTagColours) {
    eng::TextStyle style;
    style.color = {0.5f, 0.5f, 0.5f, 1};
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 0x80 / 255.f}, grey = style.color, orange{1, 0xA5 / 255.f, 0, 1};
    auto layout = eng::LayoutText(
        "<color=#FF0000>A<b>B</b></color>C <color=#00FF0080>D<color=orange>E</color>F</color> G", style);
    // One entry per letter, A to G. The two spaces in the text yield no glyph, so the list has
    // seven colours and index 3 is D.
    const std::vector<Color> want = {red, red, grey, green, orange, green, grey};
    ASSERT_EQ(layout.glyphs.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(near(layout.glyphs[i].color, want[i])) << i;
    EXPECT_EQ(layout.glyphs[3].codepoint, static_cast<uint32_t>('D'));
}

TEST(TextLayout, BrokenTagsShowAsText) {
    eng::TextStyle style;
    // A tag whose value does not parse stays in the text: the eleven characters of the tag and the
    // x make twelve glyphs.
    EXPECT_EQ(eng::LayoutText("<color=#12>x", style).glyphs.size(), 12u);
    EXPECT_EQ(eng::LayoutText("a</color>b", style).glyphs.size(), 2u);   // a stray close tag is dropped
    style.richText = false;
    // With rich text off even a valid tag is drawn as written: three characters, the x and four
    // more make eight.
    EXPECT_EQ(eng::LayoutText("<b>x</b>", style).glyphs.size(), 8u);
    EXPECT_EQ(eng::StripRichText("<color=red>MONEY</color> <b>$</b>"), "MONEY $");
}

TEST(TextLayout, SizeBoldAndItalicTagsShapeTheirGlyphs) {
    eng::TextStyle style;
    style.fontSize = 20;
    // Glyph sizes are taken from the corners of the laid-out quad, so these checks see what the
    // tags do to the geometry.
    auto height = [](const eng::TextGlyph& g) { return g.max.y - g.min.y; };
    auto width = [](const eng::TextGlyph& g) { return g.max.x - g.min.x; };
    // at(0) throws if the layout came back empty, where an index would read past the end.
    auto plain = eng::LayoutText("H", style).glyphs.at(0);
    // The style's size is 20, so the first H at 40 must be exactly twice as tall as the plain one,
    // and the second H must be back at 20.
    auto sized = eng::LayoutText("<size=40>H</size>H", style);
    ASSERT_EQ(sized.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(height(sized.glyphs[0]), 2 * height(plain)) << "a size tag of twice the text's size";
    EXPECT_FLOAT_EQ(height(sized.glyphs[1]), height(plain)) << "the size ends with its tag";
    auto bold = eng::LayoutText("<b>H</b>", style).glyphs.at(0);
    EXPECT_GT(width(bold), width(plain));
    auto italic = eng::LayoutText("<i>H</i>", style).glyphs.at(0);
    EXPECT_GT(italic.slant, 0);
    EXPECT_EQ(plain.slant, 0);
    // Sizes that are not a plain number of points stay as text.
    for (const char* bad : {"<size=>H", "<size=abc>H", "<size=-4>H", "<size=9999>H"})
        EXPECT_GT(eng::LayoutText(bad, style).glyphs.size(), 1u) << bad;
}

TEST(TextLayout, FontHasTheGameGlyphsInBothFaces) {
    const eng::Font& f = eng::Font::Default();
    ASSERT_TRUE(f.loaded());
    // Both faces must be there before they are compared: without a bold face Glyph answers with
    // the regular one, as the next test shows, and the two would be equal.
    ASSERT_TRUE(f.hasBold());
    for (eng::FontFace face : {eng::FontFace::Regular, eng::FontFace::Bold})
        for (uint32_t cp : {0x25AEu, 0x25BAu, 0x25C4u, uint32_t('A'), 0xE4u, 0xF6u, 0xE9u, 0xD1u, 0xFFu, 0x20ACu})
            EXPECT_TRUE(f.HasGlyph(cp, face)) << std::hex << cp;
    // Two faces, not one drawn twice.
    EXPECT_NE(f.Glyph('H', eng::FontFace::Bold).u0, f.Glyph('H').u0);
    EXPECT_GT(f.Glyph('H', eng::FontFace::Bold).advance, f.Glyph('H').advance);
    auto layout = eng::LayoutText("\u25AE\u25BA\u25C4", {});
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].codepoint, 0x25AEu);
}

TEST(TextLayout, AMissingFontFileCostsOneLine) {
    const std::string dir = std::string(eng::Application::dataPath()) + "/fonts/";
    const std::string regular = dir + "DejaVuSans.ttf", bold = dir + "DejaVuSans-Bold.ttf";
    // The last field is the number of log lines a load may cost. A regular face that cannot be
    // read fails the load, even beside a good bold file. A bad bold path costs one line but leaves
    // the font usable, and an empty bold path means no bold face is wanted, so nothing is logged.
    struct Case {
        std::string regular, bold;
        bool loaded, hasBold;
        size_t lines;
    } cases[] = {
        {regular, bold, true, true, 0},   // both faces fit the atlas
        {"/no/such/font.ttf", bold, false, false, 1},
        {regular, "/no/such/bold.ttf", true, false, 1},
        {regular, "", true, false, 0},
    };
    for (const Case& c : cases) {
        // Capture restarts for each case so that the count belongs to that load alone: the last
        // case expects 0 right after one that logs a line.
        eng::Debug::StartCapture();
        eng::Font f;
        EXPECT_EQ(f.Load(c.regular, c.bold), c.loaded) << c.regular << " + " << c.bold;
        EXPECT_EQ(f.hasBold(), c.hasBold) << c.regular << " + " << c.bold;
        EXPECT_EQ(eng::Debug::Captured().size(), c.lines) << c.regular << " + " << c.bold;
        // Without its bold face a bold text still draws, in the regular one.
        if (c.loaded && !c.hasBold) EXPECT_EQ(f.Glyph('H', eng::FontFace::Bold).u0, f.Glyph('H').u0);
    }
}

TEST(TextLayout, AnchorsAndLines) {
    eng::TextStyle style;
    style.anchor = eng::TextAnchor::MiddleCenter;
    style.alignment = eng::TextAlignment::Center;
    auto l = eng::LayoutText("WIDE LINE\nX", style);
    EXPECT_EQ(l.lineCount, 2);
    // With the middle as anchor the origin is the centre of the whole block, so its lower and
    // upper corners mirror each other.
    EXPECT_NEAR(l.min.x, -l.max.x, 1e-4f);
    EXPECT_NEAR(l.min.y, -l.max.y, 1e-4f);
    // The lone X of the second line is centred under the first.
    const auto& x = l.glyphs.back();
    EXPECT_NEAR((x.min.x + x.max.x) / 2, 0.0f, 0.15f);
    // Y points up, so the later line lies below the first: its top edge is under the bottom edge
    // of the first glyph.
    EXPECT_LT(x.max.y, l.glyphs.front().min.y);
    style.anchor = eng::TextAnchor::UpperLeft;
    auto u = eng::LayoutText("A", style);
    // Anchored at the upper left, the block hangs right and down from the origin, which puts its
    // left edge and its top edge at zero.
    EXPECT_NEAR(u.min.x, 0.0f, 1e-4f);
    EXPECT_NEAR(u.max.y, 0.0f, 1e-4f);
}

}  // namespace
