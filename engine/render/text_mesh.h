// 3D text: a text laid out in the object's local X-Y plane (readable from -Z, as a camera
// looking along +Z sees it), drawn from the game font. Colour tags colour single glyphs.
#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

struct TextStyle {
    Color color{1, 1, 1, 1};
    float characterSize = 1.0f;
    int fontSize = 0;            // 0: the default size (13)
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    int tabSize = 4;
    bool richText = true;
};

struct TextGlyph {
    uint32_t codepoint;
    Color color;
    Vector2 min, max;        // quad in local units
    Vector2 uvMin, uvMax;
    float slant = 0;         // italic: how far right the quad's top edge sits, in local units
};

struct TextLayout {
    std::vector<TextGlyph> glyphs;   // one per drawn character (spaces draw nothing)
    Vector2 min, max;                // local extent of the lines
    int lineCount = 0;
};

// Lays out a text the way a TextMesh draws it.
TextLayout LayoutText(std::string_view text, const TextStyle& style);

class TextMesh : public Renderer {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float characterSize = 1.0f;
    int fontSize = 0;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    int tabSize = 4;
    bool richText = true;

    // The current layout; rebuilt when the text or a setting changed.
    TextMesh();
    const TextLayout& layout() const;
    // Bumped whenever the layout is rebuilt.
    uint32_t layoutVersion() const { return layoutVersion_; }
    TextStyle style() const;
    Bounds bounds() const override;

private:
    mutable TextLayout layout_;
    mutable std::string laidText_;
    mutable TextStyle laidStyle_;
    mutable bool laidOut_ = false;
    mutable uint32_t layoutVersion_ = 0;
};

}  // namespace eng
