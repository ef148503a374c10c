/*
 * Turns tagged text into a flat list of styled characters. ParseRichText walks the bytes once: at
 * each '<' it asks readTag whether a known tag starts there. A recognised tag changes the style in
 * force and emits nothing; anything else goes through decodeUtf8 and takes that style.
 * StripRichText relies on the same readTag, so both agree on what counts as a tag.
 */
#include "engine/render/rich_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

// Reads one code point at s[i] and moves i past it; the caller must make sure i < s.size(). At
// least one byte is consumed even on broken input, so the loop in ParseRichText always ends.
uint32_t decodeUtf8(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // The shift keeps just the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
    // bytes. E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so it is decoded afresh as the start of
        // the next character.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    uint32_t rgb;
};
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffff}, {"black", 0x000000}, {"blue", 0x0000ff}, {"brown", 0xa52a2a}, {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000}, {"grey", 0x808080}, {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00}, {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000}, {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000}, {"silver", 0xc0c0c0},
    {"teal", 0x008080}, {"white", 0xffffff}, {"yellow", 0xffff00},
};

// The length of a tag starting at s[i] == '<' that we understand, or 0; the colour tag's
// value goes to `color` and `kind` tells what the tag does.
enum class Tag { None, ColorOpen, ColorClose, SizeOpen, SizeClose, BoldOpen, BoldClose, ItalicOpen, ItalicClose };
// The result counts both brackets, so "<b>" gives 3. Read the out parameters only when it is not
// 0: without a '>' even kind stays unset, and color and size are written by their opening tags
// alone.
size_t readTag(std::string_view s, size_t i, Tag& kind, Color& color, float& size) {
    size_t end = s.find('>', i);
    if (end == std::string_view::npos) return 0;
    std::string_view body = s.substr(i + 1, end - i - 1);
    size_t len = end - i + 1;
    kind = Tag::None;
    if (body == "/color") kind = Tag::ColorClose;
    else if (body.substr(0, 6) == "color=") {
        std::string_view v = body.substr(6);
        // Quotes come off only as a matching pair; a lone or mixed quote stays in the value, which
        // then fails to parse as a colour.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        if (auto c = ParseTagColor(v)) {
            color = *c;
            kind = Tag::ColorOpen;
        }
    } else if (body == "b") kind = Tag::BoldOpen;
    else if (body == "/b") kind = Tag::BoldClose;
    else if (body == "i") kind = Tag::ItalicOpen;
    else if (body == "/i") kind = Tag::ItalicClose;
    else if (body == "/size") kind = Tag::SizeClose;
    else if (body.substr(0, 5) == "size=" && body.size() > 5) {
        // Whole or decimal points, at most 500: anything else is shown as text.
        std::string v(body.substr(5));
        // This end is where strtof stopped and hides the outer one; len was already taken from
        // that.
        char* end = nullptr;
        float n = std::strtof(v.c_str(), &end);
        // The number must use up the whole value, so "12px" is refused, and NaN fails n > 0.
        if (end == v.c_str() + v.size() && n > 0 && n <= 500) {
            size = n;
            kind = Tag::SizeOpen;
        }
    }
    return kind == Tag::None ? 0 : len;
}

}  // namespace

std::optional<Color> ParseTagColor(std::string_view v) {
    if (!v.empty() && v[0] == '#') {
        std::string_view h = v.substr(1);
        if (h.size() != 6 && h.size() != 8) return std::nullopt;
        // Alpha starts at 255, so the six-digit form is opaque. "#ff800080" gives 255, 128, 0,
        // 128, an alpha of about 0.5.
        int bytes[4] = {0, 0, 0, 255};
        for (size_t k = 0; k < h.size(); k += 2) {
            int a = hexDigit(h[k]), b = hexDigit(h[k + 1]);
            if (a < 0 || b < 0) return std::nullopt;
            bytes[k / 2] = a * 16 + b;
        }
        return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    }
    std::string lower;
    // Names match in any letter case because the table is all lower case.
    for (char c : v) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& n : kNamed)
        if (lower == n.name)
            return Color{((n.rgb >> 16) & 255) / 255.0f, ((n.rgb >> 8) & 255) / 255.0f, (n.rgb & 255) / 255.0f, 1};
    return std::nullopt;
}

std::vector<StyledChar> ParseRichText(std::string_view text, Color base, bool richText) {
    std::vector<StyledChar> out;
    // The bottom entries are the base colour and size 0, the text's own size. They are never
    // popped, so back() is valid even after stray closing tags.
    std::vector<Color> stack{base};
    std::vector<float> sizes{0};
    // Counters rather than flags, so nested tags work: in "<b><b>x</b>y</b>" the y is still bold.
    int bold = 0, italic = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            Tag kind;
            Color c;
            float size = 0;
            if (size_t len = readTag(text, i, kind, c, size)) {
                switch (kind) {
                    case Tag::ColorOpen: stack.push_back(c); break;
                    case Tag::ColorClose: if (stack.size() > 1) stack.pop_back(); break;
                    case Tag::SizeOpen: sizes.push_back(size); break;
                    case Tag::SizeClose: if (sizes.size() > 1) sizes.pop_back(); break;
                    case Tag::BoldOpen: ++bold; break;
                    case Tag::BoldClose: bold = std::max(bold - 1, 0); break;
                    case Tag::ItalicOpen: ++italic; break;
                    case Tag::ItalicClose: italic = std::max(italic - 1, 0); break;
                    case Tag::None: break;
                }
                i += len;
                continue;
            }
        }
        // A '<' that starts no known tag also lands here and is shown as a character.
        out.push_back({decodeUtf8(text, i), stack.back(), sizes.back(), bold > 0, italic > 0});
    }
    return out;
}

// Copies the remaining bytes undecoded, so a broken UTF-8 sequence stays as it was instead of
// becoming U+FFFD.
std::string StripRichText(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            Tag kind;
            Color c;
            float size;
            if (size_t len = readTag(text, i, kind, c, size)) {
                i += len;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace eng
