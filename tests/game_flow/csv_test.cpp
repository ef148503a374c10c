/*
 * Checks how CSV text becomes rows of typed cells. Each test parses a small table whose first line
 * gives the keys, then looks cells up by key, comparing either the typed value or its text form.
 * Together they fix how lines and cells are split, which lines are skipped, how quotes are trimmed
 * and when a cell becomes an integer, a float or text.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "game/CSVReader.h"

namespace {

using Cell = CSVReader::Cell;

// The marker keeps an absent key apart from a cell that is present but empty.
std::string text(const CSVReader::Row& row, const std::string& key) {
    auto it = row.find(key);
    return it == row.end() ? "<missing>" : CSVReader::ToText(it->second);
}

TEST(CSVReader, QuotedCommaStaysInTheCell) {
    auto rows = CSVReader::Parse("k,a\n\"x,y\",2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("k"), Cell(std::string("x,y")));
    EXPECT_EQ(rows[0].at("a"), Cell(2));
}

TEST(CSVReader, CellCleaning) {
    struct Case {
        const char* cell;
        const char* value;
    } cases[] = {
        {R"("Hello\Nworld")", "Hello\nworld"},
        {"\xC3\x84\xC3\x96", "AO"},              // capital A and O umlauts lose their dots
        {"\xC3\xA4\xC3\xB6", "\xC3\xA4\xC3\xB6"},  // lower-case ones stay
        {R"("say ""hi""")", R"(say ""hi)"},      // only the outer quotes go
        {R"(""")", ""},
    };
    for (const Case& c : cases) {
        auto rows = CSVReader::Parse(std::string("k\n") + c.cell);
        ASSERT_EQ(rows.size(), 1u) << c.cell;
        EXPECT_EQ(text(rows[0], "k"), c.value) << c.cell;
    }
}

TEST(CSVReader, SkippedLinesUseNoRow) {
    // The line ",second" is dropped whole because its first cell is empty, and blank lines are
    // dropped too. CR, LF and both orders of the pair end a line, which leaves five rows.
    auto rows = CSVReader::Parse("k\nfirst\n\n,second\nthird\r\nfourth\n\rfifth\rsixth\n");
    ASSERT_EQ(rows.size(), 5u);
    const char* expected[] = {"first", "third", "fourth", "fifth", "sixth"};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(text(rows[i], "k"), expected[i]);
}

TEST(CSVReader, CellsMeetHeaderKeysByPosition) {
    auto rows = CSVReader::Parse("\"q\",a,b,a\nv1,v2\nw1,w2,w3,w4,w5");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(text(rows[0], "\"q\""), "v1");  // the header keeps its quotes
    EXPECT_EQ(text(rows[0], "a"), "v2");
    EXPECT_EQ(rows[0].count("b"), 0u);        // fewer cells: the key is absent
    EXPECT_EQ(text(rows[1], "a"), "w4");      // a repeated key keeps its later column
    // Four columns but three different keys, since "a" stands at the second and fourth position:
    // w4 replaces w2, and w5 has no key.
    EXPECT_EQ(rows[1].size(), 3u);            // surplus cells are dropped
}

TEST(CSVReader, TooFewLinesGiveNoTable) {
    EXPECT_TRUE(CSVReader::Parse("").empty());
    EXPECT_TRUE(CSVReader::Parse("only,a,header").empty());
}

// A cell becomes an integer if it fits one, otherwise a float, otherwise text. The shown text
// comes from the typed value, so 007 reads 7 and 1e3 reads 1000.
TEST(CSVReader, Typing) {
    struct Case {
        const char* cell;
        Cell value;
        const char* shown;
    } cases[] = {
        {"007", Cell(7), "7"},
        {" -12 ", Cell(-12), "-12"},
        {"12a", Cell(std::string("12a")), "12a"},
        {"1.5", Cell(1.5f), "1.5"},
        {"1e3", Cell(1000.0f), "1000"},
        {"\"1,000.5\"", Cell(1000.5f), "1000.5"},
        {"4294967296", Cell(4294967296.0f), "4294967296"},  // too big for an integer
        {"1,5", Cell(1), "1"},                  // an unquoted comma splits the cell
        {"e5", Cell(std::string("e5")), "e5"},
        {".", Cell(std::string(".")), "."},
    };
    for (const Case& c : cases) {
        auto rows = CSVReader::Parse(std::string("k\n") + c.cell);
        ASSERT_EQ(rows.size(), 1u) << c.cell;
        EXPECT_EQ(rows[0].at("k"), c.value) << c.cell;
        EXPECT_EQ(text(rows[0], "k"), c.shown) << c.cell;
    }
}

TEST(CSVReader, NumbersIgnoreTheMachineLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because the next setlocale call may overwrite the string that old points to.
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fi_FI.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    auto rows = CSVReader::Parse("k\n1.5");
    // Restored before the checks: a failed ASSERT returns at once and would leave the decimal
    // comma on for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("k"), Cell(1.5f));
    EXPECT_EQ(text(rows[0], "k"), "1.5");
}

}  // namespace
