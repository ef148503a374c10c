/*
 * Turns table text into rows of typed cells. Parse cuts the text into lines and the lines into
 * cells, cleans a copy of each cell, and lets Typed choose between int, float and text. The split
 * functions return views into the caller's text, so that text must outlive them; the finished rows
 * own their strings. Lines are cut before quotes are looked at, so a quoted cell cannot contain a
 * real line break.
 */
#include "game/CSVReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/data/resources.h"

namespace {

// Strips every quote at both ends, not just one pair, and leaves inner quotes alone. A value made
// only of quotes becomes empty.
void trimQuotes(std::string& s) {
    size_t b = s.find_first_not_of(CSVReader::TRIM_CHARS[0]);
    if (b == std::string::npos) {
        s.clear();
        return;
    }
    size_t e = s.find_last_not_of(CSVReader::TRIM_CHARS[0]);
    s = s.substr(b, e - b + 1);
}

// Builds the result separately, so inserted text is never searched again. An empty search text
// would match forever, hence the early return.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::string out;
    size_t start = 0;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, start)) {
        out.append(s, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    // A match always moves start past 0, so 0 here means nothing was found and s can stay as it
    // is.
    if (start == 0) return;
    out.append(s, start, std::string::npos);
    s = std::move(out);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view trimSpace(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Optional white space and sign, then decimal digits only.
bool readInt(std::string_view s, int& out) {
    s = trimSpace(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // Stops long digit runs before the 64-bit value can overflow. The bound lies above both
        // int limits, so -2147483648 still gets through to the exact check after the sign is
        // applied.
        if (v > int64_t{1} << 32) return false;
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// The "C" locale's number form: white space, sign, digits with optional ',' group
// separators, a decimal point, an exponent. The machine's own locale never takes part.
bool readFloat(std::string_view s, float& out) {
    s = trimSpace(s);
    std::string plain;
    size_t k = 0;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) plain += s[k++];
    bool digits = false;
    // A comma is skipped only after a digit: "1,234" reads as 1234, while ",5" is refused.
    for (; k < s.size() && ((s[k] >= '0' && s[k] <= '9') || (s[k] == ',' && digits)); ++k)
        if (s[k] != ',') {
            plain += s[k];
            digits = true;
        }
    if (k < s.size() && s[k] == '.') {
        plain += s[k++];
        for (; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) {
            plain += s[k];
            digits = true;
        }
    }
    // Needs a digit on at least one side of the point: "5." and ".5" pass, "." and "-" do not.
    if (!digits) return false;
    if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
        plain += 'e';
        ++k;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) plain += s[k++];
        bool expDigits = false;
        for (; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) {
            plain += s[k];
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    // Anything left over makes the whole cell text, as in "12abc".
    if (k != s.size()) return false;
    const char* first = plain.c_str();
    // from_chars accepts a leading minus but not a leading plus.
    if (*first == '+') ++first;
    float v = 0;
    auto [end, ec] = std::from_chars(first, plain.c_str() + plain.size(), v);
    if (end != plain.c_str() + plain.size()) return false;
    if (ec == std::errc::result_out_of_range) {
        // Too small underflows to 0, too large overflows to infinity.
        bool tiny = plain.find("e-") != std::string::npos;
        v = tiny ? 0.0f : (plain[0] == '-' ? -HUGE_VALF : HUGE_VALF);
    }
    else if (ec != std::errc()) return false;
    out = v;
    return true;
}

}  // namespace

std::vector<CSVReader::Row> CSVReader::Read(std::string_view file) { return Parse(eng::Resources::LoadText(file)); }

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t k = 0; k < text.size();) {
        char c = text[k];
        if (c != '\r' && c != '\n') {
            ++k;
            continue;
        }
        lines.push_back(text.substr(start, k - start));
        char other = c == '\r' ? '\n' : '\r';
        // Only two different break characters count as one break, so "\n\n" is two breaks with an
        // empty line between them.
        k += (k + 1 < text.size() && text[k + 1] == other) ? 2 : 1;
        start = k;
    }
    // The rest is added even when empty: text ending in a break yields a final empty line, and
    // empty text yields one line.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
    // A comma splits when an even number of quotes follows it on the line.
    int quotesAfter = 0;
    for (char c : line) quotesAfter += c == '"';
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        // The count covers only quotes still to the right. In a,"b,c",d it is 2 at the first
        // comma, 1 at the second and 0 at the third, so the middle comma stays inside its cell.
        // The quotes stay too, for Parse to trim.
        if (line[k] == '"') --quotesAfter;
        else if (line[k] == ',' && quotesAfter % 2 == 0) {
            cells.push_back(line.substr(start, k - start));
            start = k + 1;
        }
    }
    cells.push_back(line.substr(start));
    return cells;
}

// Int is tried first, so "5" becomes an int, while "5.0" and "3000000000", which is beyond int
// range, become floats. Text that is no number keeps its white space.
CSVReader::Cell CSVReader::Typed(std::string value) {
    int n;
    if (readInt(value, n)) return n;
    float f;
    if (readFloat(value, f)) return f;
    return value;
}

std::vector<CSVReader::Row> CSVReader::Parse(std::string_view text) {
    std::vector<Row> rows;
    std::vector<std::string_view> lines = SplitLines(text);
    if (lines.size() <= 1) return rows;
    std::vector<std::string_view> header = SplitCells(lines[0]);
    for (size_t li = 1; li < lines.size(); ++li) {
        std::vector<std::string_view> values = SplitCells(lines[li]);
        // Skips blank lines, including the one after a final line break, and any row whose first
        // cell is empty. Quotes are not trimmed yet, so a first cell of "" still counts as filled.
        if (values.empty() || values[0].empty()) continue;
        Row row;
        // A short row simply lacks the remaining keys, and cells beyond the header are dropped.
        for (size_t j = 0; j < header.size() && j < values.size(); ++j) {
            std::string value(values[j]);
            trimQuotes(value);
            // Backslash and capital N stand for a line break inside a cell, since a real one would
            // end the row.
            replaceAll(value, "\\N", "\n");
            trimQuotes(value);
            replaceAll(value, "Ä", "A");
            trimQuotes(value);
            replaceAll(value, "Ö", "O");
            // Keys are taken as written in the header, quotes included. For a repeated key the
            // last column wins.
            row[std::string(header[j])] = Typed(std::move(value));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string CSVReader::ToText(const Cell& cell) {
    if (const int* n = std::get_if<int>(&cell)) return std::to_string(*n);
    if (const float* f = std::get_if<float>(&cell)) {
        char buf[32];
        // Writes the shortest form that reads back as the same float, whatever the machine's
        // locale.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);
        return ec == std::errc() ? std::string(buf, end) : std::string("0");
    }
    return std::get<std::string>(cell);
}
