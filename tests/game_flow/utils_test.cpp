/*
 * Checks the text, glyph and shuffle helpers of MyUtils, mostly with tables of input and expected
 * result, and then how MyName settles on a name. Most helpers are plain calls, but the blinking
 * tag and MyName depend on engine frames, so their tests step the engine without a window.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/MyUtils.h"

namespace {

TEST(MyUtils, TimeCodes) {
    // Time is rounded to hundredths, with halves going to the even neighbour: 0.125 is 12.5
    // hundredths and gives .12, while 0.015 is 1.5 and gives .02. Rounding comes before the split
    // into minutes, so 59.995 becomes 01:00.00 and never 00:60.00. Minutes run on past 60, and
    // negative times count as zero.
    struct Case {
        float t;
        const char* text;
    } cases[] = {
        {0, "00:00.00"},       {0.05f, "00:00.05"},   {0.125f, "00:00.12"},   {0.015f, "00:00.02"},
        {0.025f, "00:00.02"},  {83.456f, "01:23.46"}, {59.995f, "01:00.00"},  {3599.999f, "60:00.00"},
        {6000, "100:00.00"},   {-3, "00:00.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(MyUtils::floatToTimecodeString(c.t), c.text) << c.t;
}

TEST(MyUtils, Glyphs) {
    EXPECT_EQ(MyUtils::asciiRight(3), "\u25BA\u25BA\u25BA");
    EXPECT_EQ(MyUtils::asciiRight(0), "");
    EXPECT_EQ(MyUtils::asciiRight(-2), "");
    EXPECT_EQ(MyUtils::asciiLeft(), "\u25C4");
    EXPECT_EQ(MyUtils::intToAscii(9646), "\u25AE");
    EXPECT_EQ(MyUtils::intToAscii('A'), "A");
    EXPECT_EQ(MyUtils::intToAscii(0xD800), "\uFFFD");  // half a surrogate pair is no character
}

TEST(MyUtils, CleanUpSplitsCapitalsInsideWords) {
    // A capital gets a space before it unless it starts the text or already follows a space, so
    // "Bullet Time" stays as it is.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"chopperDefense", "chopper Defense"}, {"Bullet Time", "Bullet Time"},
        {"ABC", "A B C"},                       {"hp +1", "hp +1"},
        {"noFallDamage", "no Fall Damage"},     {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MyUtils::strCleanUp(c.in), c.out) << c.in;
}

TEST(MyUtils, BlinkingTagIsSharedAndStepsAtItsRate) {
    eng::Engine::HeadlessFrames(1);
    std::string first = MyUtils::strBlinkingColorTag();
    EXPECT_EQ(first, "<color=#F2093EFF>");
    EXPECT_EQ(MyUtils::strBlinkingColorTag(), first);  // a second text in the same frame
    // The colour depends on the time passed and not on the number of calls, so texts drawn in one
    // frame agree.
    eng::Engine::HeadlessFrames(6);                      // 0.1 s later
    EXPECT_EQ(MyUtils::strBlinkingColorTag(), "<color=#E7FF00FF>");
    EXPECT_EQ(MyUtils::strBlinkingColorTag(), "<color=#E7FF00FF>");
}

TEST(MyUtils, ShuffleKeepsEveryItem) {
    std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7};
    MyUtils::Shuffle(items);
    // Comparing a sorted copy finds lost or doubled items without expecting a certain order.
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace

#include "engine/physics/collider.h"
#include "game/MyName.h"

namespace {

TEST(MyName, NamesItsPlace) {
    // A name set by hand is used and also renames the object, but "x" is too short and is passed
    // over. Otherwise the name comes from the collider object at the same place, and the object
    // keeps its own.
    struct Case {
        const char* given;
        bool manual;
        const char* nameAfter;
        const char* objectAfter;
    } cases[] = {{"Harbour", true, "Harbour", "Harbour"}, {"x", true, "Bank", "Spot"}, {"Harbour", false, "Bank", "Spot"}};
    for (const Case& c : cases) {
        eng::Engine::Reset();
        eng::GameObject::Create("Bank")->AddComponent<eng::BoxCollider>();
        eng::GameObject* spot = eng::GameObject::Create("Spot");
        MyName* n = spot->AddComponent<MyName>();
        n->myName = c.given;
        n->setManually = c.manual;
        eng::Engine::HeadlessFrames(2);
        EXPECT_EQ(n->getMyName(), c.nameAfter) << c.given;
        EXPECT_EQ(spot->name(), c.objectAfter) << c.given;
    }
}

}  // namespace
