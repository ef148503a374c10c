// The per-map records: nicknames, statistics text, round updates and map browsing.
#include "tests/heist/heist_fixture.h"

using heist_test::HeistTest;

namespace {

using MapRecords = HeistTest;

// Checks what is kept for each map by name: its nickname, its place in the browsing order, its
// statistics text and the records that finished rounds feed. "arena" plays the unknown name
// throughout, which gets a general nickname, an empty text and a valid next map instead of a
// failure.
TEST_F(MapRecords, NicknamesAndBrowsing) {
    EXPECT_EQ(gm->getMapNickname("dtroit"), "Motor Bay");
    EXPECT_EQ(gm->getMapNickname("desert"), "Zirir'i Zoduve");
    EXPECT_EQ(gm->getMapNickname("arena"), "MAP");
    struct Case {
        const char* from;
        bool next;
        const char* to;
    } cases[] = {{"vegas", true, "desert"}, {"desert", false, "vegas"}, {"arena", true, "winter"}, {"peaks", true, "dtroit"}};
    for (const Case& c : cases) EXPECT_EQ(gm->getNextMapName(c.from, c.next), c.to) << c.from;
}

TEST_F(MapRecords, FreshStatisticsText) {
    EXPECT_EQ(gm->getMapStats("winter"),
              "Most robberies in one run: 0/?\nLongest run: 00:00.00\n\nBiggest paycheck: $0\nBest ratio: $0/sec\n\n"
              "Busted: 0 times\nEscaped: 0 times\n\nDistance travelled: 0 meters\nTotal robberies: 0");
    EXPECT_EQ(gm->getMapStats("arena"), "");
}

TEST_F(MapRecords, FullClearsKeepTheFastestTime) {
    Map& m = gm->maps.at("desert");
    m.MoneyBagCount(3);
    m.RoundEnds(95.5f, 3, true, 9000, 90, 0);
    EXPECT_TRUE(m.cleared);
    EXPECT_TRUE(m.isCompleted);
    EXPECT_EQ(m.clearCount, 1);
    EXPECT_EQ(m.escapeCount, 1);
    // A slower second clear: the record stays at 95.5 while the longest run rises to 120, and the
    // robberies add up, 3 + 3 = 6.
    m.RoundEnds(120, 3, true, 8000, 60, 0);
    EXPECT_FLOAT_EQ(m.timeRecord, 95.5f);
    EXPECT_FLOAT_EQ(m.longestRun, 120);
    EXPECT_EQ(m.totalRobberies, 6);
    // Winter has no clear in this test, and the answer for it is still true.
    EXPECT_TRUE(gm->isFastestClearTimeLowerThan("winter", 999999));
}

TEST_F(MapRecords, DistanceText) {
    struct Case {
        int metres;
        const char* text;
    } cases[] = {{999, "999 meters"}, {1000, "1 km"}, {1500, "1.5 km"}, {12345, "12.345 km"}};
    for (const Case& c : cases) {
        // A new Map for each row starts the distance from zero, so rows cannot add up.
        Map m(0, "desert");
        m.Mileage(c.metres);
        EXPECT_EQ(m.formattedDistance(), c.text);
    }
}

}  // namespace
