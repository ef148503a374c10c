// The comma-separated text tables: line 0 holds the keys, every further line one row.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CSVReader {
public:
    // A line break is CR LF, LF CR, LF or CR, tried in that order at each position.
    static constexpr const char* LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
    // A comma followed by an even number of double quotes up to the end of the line.
    static constexpr const char* SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    static constexpr char TRIM_CHARS[1] = {'"'};

    using Cell = std::variant<int, float, std::string>;
    using Row = std::map<std::string, Cell, std::less<>>;

    // Loads the text resource of that name and parses it; no rows when it is missing.
    static std::vector<Row> Read(std::string_view file);
    static std::vector<Row> Parse(std::string_view text);

    // A cell as text: numbers in their ordinary (C locale) form.
    static std::string ToText(const Cell& cell);

    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);
    static Cell Typed(std::string value);
};
