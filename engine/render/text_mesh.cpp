/*
 * Lays out text as glyph quads and caches the result per TextMesh. LayoutText parses the tags,
 * places glyphs line by line from a pen position, then shifts lines for alignment and the whole
 * block for the anchor. TextMesh::layout reruns it only when the text or style differs from the
 * last one laid out, and bounds goes through layout, so culling sees current text.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/render/codecs.h"
#include "engine/render/font.h"
#include "engine/render/rich_text.h"

namespace eng {

namespace {
// Must compare every field of TextStyle: one left out could change without the cached layout being
// rebuilt.
bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.color == b.color && a.characterSize == b.characterSize && a.fontSize == b.fontSize &&
           a.anchor == b.anchor && a.alignment == b.alignment && a.lineSpacing == b.lineSpacing &&
           a.tabSize == b.tabSize && a.richText == b.richText;
}
}  // namespace

TextLayout LayoutText(std::string_view text, const TextStyle& style) {
    const Font& font = Font::Default();
    // One em of the default size (13) at character size 1 is 1.3 units, as the game's texts
    // were sized.
    float em = style.characterSize * static_cast<float>(style.fontSize > 0 ? style.fontSize : 13) * 0.1f;
    float lineStep = font.lineHeight() * em * style.lineSpacing;
    std::vector<StyledChar> chars = ParseRichText(text, style.color, style.richText);

    TextLayout out;
    std::vector<std::pair<size_t, float>> lines;   // first glyph of each line, its width
    float pen = 0;
    int line = 0;
    size_t lineStart = 0;
    // Closes the current line. Its width is the pen position, so trailing spaces and tabs count
    // towards alignment.
    auto endLine = [&] {
        lines.push_back({lineStart, pen});
        lineStart = out.glyphs.size();
        pen = 0;
        ++line;
    };
    const float space = font.Glyph(' ').advance * em;
    for (const StyledChar& c : chars) {
        if (c.codepoint == '\n') { endLine(); continue; }
        if (c.codepoint == '\r') continue;
        // A tab adds a fixed width of tabSize spaces; it does not jump to a tab stop.
        if (c.codepoint == '\t') { pen += space * static_cast<float>(std::max(1, style.tabSize)); continue; }
        const FontGlyph& g = font.Glyph(c.codepoint, c.bold ? FontFace::Bold : FontFace::Regular);
        // A size tag scales the glyph on the line's baseline; italic slants it.
        float e = c.size > 0 ? style.characterSize * c.size * 0.1f : em;
        // Blank glyphs make no quad, but the pen still advances past them below.
        if (c.codepoint != ' ' && c.codepoint != 0xA0 && g.x1 > g.x0) {
            // Y runs downwards from 0 at the block's top, so baselines are negative. They use em
            // rather than e, so a size tag does not move the line.
            float baseline = -font.ascent() * em - static_cast<float>(line) * lineStep;
            float slant = c.italic ? 0.2f * (g.y1 - g.y0) * e : 0;
            out.glyphs.push_back({c.codepoint, c.color, {pen + g.x0 * e, baseline + g.y0 * e},
                                  {pen + g.x1 * e, baseline + g.y1 * e}, {g.u0, g.v0}, {g.u1, g.v1}, slant});
        }
        pen += g.advance * e;
    }
    // The last line has no newline to close it. Even an empty text therefore counts as one line.
    endLine();
    out.lineCount = line;

    float width = 0;
    for (auto& l : lines) width = std::max(width, l.second);
    float height = static_cast<float>(out.lineCount) * lineStep;
    // Lines line up inside the block; the anchor places the block on the origin.
    for (size_t li = 0; li < lines.size(); ++li) {
        // A line's glyphs end where the next line's begin; an empty line has none.
        size_t end = li + 1 < lines.size() ? lines[li + 1].first : out.glyphs.size();
        float shift = style.alignment == TextAlignment::Center ? (width - lines[li].second) / 2
                      : style.alignment == TextAlignment::Right ? width - lines[li].second : 0;
        for (size_t k = lines[li].first; k < end; ++k) {
            out.glyphs[k].min.x += shift;
            out.glyphs[k].max.x += shift;
        }
    }
    // The anchor's values form a 3 x 3 grid: the remainder is the column, the quotient the row.
    // MiddleRight is 5, so column 2 gives dx = -width and row 1 gives dy = height / 2.
    int a = static_cast<int>(style.anchor);
    float dx = (a % 3 == 0) ? 0 : (a % 3 == 1) ? -width / 2 : -width;
    float dy = (a / 3 == 0) ? 0 : (a / 3 == 1) ? height / 2 : height;
    for (TextGlyph& g : out.glyphs) {
        g.min += Vector2{dx, dy};
        g.max += Vector2{dx, dy};
    }
    // Before the shift the block spans y from -height to 0, hence dy - height at the bottom.
    out.min = {dx, dy - height};
    out.max = {dx + width, dy};
    return out;
}

TextStyle TextMesh::style() const {
    TextStyle s;
    s.color = color;
    s.characterSize = characterSize;
    s.fontSize = fontSize;
    s.anchor = anchor;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.tabSize = tabSize;
    s.richText = richText;
    return s;
}

TextMesh::TextMesh() {
    kind_ = RendererKind::Text;
    setSharedMaterial(Materials::Get("Text"));
}

const TextLayout& TextMesh::layout() const {
    TextStyle s = style();
    // The laidOut_ flag is needed for the first call: an empty text in the default style would
    // otherwise match the untouched cache and never be laid out.
    if (!laidOut_ || laidText_ != text || !sameStyle(s, laidStyle_)) {
        layout_ = LayoutText(text, s);
        laidText_ = text;
        laidStyle_ = s;
        laidOut_ = true;
        // Lets a caller that keeps data built from the layout notice that it is out of date.
        ++layoutVersion_;
    }
    return layout_;
}

// May rebuild the layout although it is const, because the cache fields are mutable.
Bounds TextMesh::bounds() const {
    const TextLayout& l = layout();
    Bounds local;
    local = BoundsMinMax({l.min.x, l.min.y, 0}, {l.max.x, l.max.y, 0});
    return TransformBounds(local, transform()->localToWorldMatrix());
}

REGISTER_COMPONENT(TextMesh) {
    t.base<Renderer>();
    t.field("text", &TextMesh::text);
    t.field("color", &TextMesh::color);
    t.field("characterSize", &TextMesh::characterSize);
    t.field("fontSize", &TextMesh::fontSize);
    t.field("anchor", &TextMesh::anchor);
    t.field("alignment", &TextMesh::alignment);
    t.field("lineSpacing", &TextMesh::lineSpacing);
    t.field("tabSize", &TextMesh::tabSize);
    t.field("richText", &TextMesh::richText);
}

}  // namespace eng
