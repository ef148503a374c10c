// Rich-text colour tags as the game writes them: <color=#RRGGBB>, <color=#RRGGBBAA> or
// <color=name> ... </color>, nested. <b>, <i> and <size=N> tags are accepted and dropped.
// A tag that does not parse is shown as plain text.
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
};

// Decodes UTF-8 (a broken sequence becomes U+FFFD) and applies the tags.
std::vector<StyledChar> ParseRichText(std::string_view text, Color baseColor, bool richText = true);
// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "orange", "lightblue", ...).
std::optional<Color> ParseTagColor(std::string_view value);
// The text without its tags.
std::string StripRichText(std::string_view text);

}  // namespace eng
