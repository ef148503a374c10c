// Rich-text tags as the game writes them: <color=#RRGGBB>, <color=#RRGGBBAA> or
// <color=name> ... </color>, <size=N> ... </size> (N in font points), <b> ... </b> and
// <i> ... </i>, nested. A tag that does not parse is shown as plain text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct StyledChar {
    uint32_t codepoint;
    Color color;
    float size = 0;      // font points; 0: the text's own size
    bool bold = false;
    bool italic = false;
};

// Decodes UTF-8 (a broken sequence becomes U+FFFD) and applies the tags.
std::vector<StyledChar> ParseRichText(std::string_view text, Color baseColor, bool richText = true);
// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "orange", "lightblue", ...).
std::optional<Color> ParseTagColor(std::string_view value);
// The text without its tags.
std::string StripRichText(std::string_view text);

}  // namespace eng
