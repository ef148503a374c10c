// The round's HUD and result texts: the money counters, the bars of block glyphs, the police
// count, the rank line, the footer and the task marks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"

namespace {

const std::string kBlock = "\xE2\x96\xAE";  // U+25AE

// The glyph takes three bytes in UTF-8, so the whole string is appended n times; a fill of n chars
// could not build it. blocks(0) is the empty string, which the empty bars below compare with.
std::string blocks(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kBlock;
    return s;
}

class HudTexts : public ::testing::Test {
public:
    GameManager* gm = nullptr;
    // Stored settings go first, so a rank saved by an earlier test cannot reach strRank. The tests
    // here run no frames: they set the manager's fields and call its text methods directly.
    void SetUp() override {
        eng::PlayerPrefs::DeleteAll();
        gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    void TearDown() override { eng::Engine::Reset(); }
};

TEST_F(HudTexts, TheMultiplierCounterCountsUpInTwentySevenths) {
    gm->currentMoney = 2000;
    // A call moves the count by a 27th of what is left, and the expected text is the next whole
    // number up. From 0 to 2000 the step is 74.07, giving 75; then 1925 / 27 is 71.3, and 146.3
    // gives 147.
    EXPECT_EQ(gm->strMoneyWMultiplier(), "<color=#35A4C9FF>$75</color>");
    EXPECT_EQ(gm->strMoneyWMultiplier(), "<color=#35A4C9FF>$147</color>");
    std::string last;
    // Starts at 2 for the two calls above. The cap of 1000 ends the loop if the count stops short
    // of 2000, so a stuck counter fails the next check instead of hanging the test.
    int calls = 2;
    while (gm->prevMoney < 2000 && calls < 1000) last = gm->strMoneyWMultiplier(), ++calls;
    EXPECT_EQ(last, "<color=#35A4C9FF>$2000</color>") << "the call that reaches the value is still blue";
    EXPECT_EQ(gm->strMoneyWMultiplier(), "<color=#FFFFFFFF>$2000</color>");
    // A drop shows at once, in white; a delivered bag puts the red multiplier in front.
    gm->currentMoney = 1500;
    gm->moneyBagsCollected = 1;
    gm->moneyMultiplier = 3;
    EXPECT_EQ(gm->strMoneyWMultiplier(), "<color=#F2093EFF>3x</color> <color=#FFFFFFFF>$1500</color>");
}

TEST_F(HudTexts, ThePlainCounterClosesSmallGapsAndSettlesAtGameOver) {
    gm->prevMoney = 995;
    gm->currentMoney = 1000;
    EXPECT_EQ(gm->strMoney(), "<color=#35A4C9FF>$996</color>") << "a gap below 6 still moves";
    // From 996, four more calls in steps of one reach 1000; the call after them finds no gap left
    // and answers in white.
    for (int i = 0; i < 4; ++i) gm->strMoney();
    EXPECT_EQ(gm->strMoney(), "<color=#FFFFFFFF>$1000</color>");
    gm->prevMoney = 0;
    gm->currentMoney = 600;
    // A sixth of the gap here, 600 / 6, and no colour tag. The text has come only as far as $100
    // when the game over below makes strMoney give the full 600 at once.
    EXPECT_EQ(gm->strMoneyClean(), "$100");
    gm->gameOver = true;
    EXPECT_EQ(gm->strMoney(), "<color=#FFFFFFFF>$600</color>");
}

TEST_F(HudTexts, BarsAndCounts) {
    struct HpCase {
        int hp;
        bool hurt;
        std::string text;
    };
    // The rows fit one block for every five points begun: 11 gives 3, 10 gives 2 and 1 still gives
    // 1. Red starts at 10 without the hurt flag, and 0 leaves an empty pair of tags.
    const HpCase hp[] = {{12, false, "<color=#35A4C9FF>" + blocks(3) + "</color>"},
                         {11, false, "<color=#35A4C9FF>" + blocks(3) + "</color>"},
                         {11, true, "<color=#FF6600FF>" + blocks(3) + "</color>"},
                         {10, false, "<color=#F2093EFF>" + blocks(2) + "</color>"},
                         {1, false, "<color=#F2093EFF>" + blocks(1) + "</color>"},
                         {0, false, "<color=#F2093EFF></color>"}};
    for (const HpCase& c : hp) {
        gm->currentHitpoints = c.hp;
        gm->playerHurt = c.hurt;
        EXPECT_EQ(gm->strHP(), c.text) << c.hp << (c.hurt ? " hurt" : "");
    }
    struct TurboCase {
        float fill;
        std::string text;
    };
    // A full bar is six blocks, and halves go to the even number: 0.25 is 1.5 blocks and shows 2,
    // while 0.75 is 4.5 and shows 4.
    const TurboCase turbo[] = {{0, "<color=#F2093EFF></color>"},
                               {0.25f, "<color=#FF6600FF>" + blocks(2) + "</color>"},
                               {0.75f, "<color=#FFFF00FF>" + blocks(4) + "</color>"},
                               {1, "<color=#FFFF00FF>" + blocks(6) + "</color>"}};
    for (const TurboCase& c : turbo) {
        // The table holds shares of the maximum, so the rows stay valid if boostMeterMax changes.
        gm->boostMeter = c.fill * gm->boostMeterMax;
        EXPECT_EQ(gm->strTurbo(), c.text) << c.fill;
    }
    struct EnemyCase {
        int now;
        std::string text;
    };
    gm->maxEnemies = 2;
    const EnemyCase enemies[] = {{2, "Cops: <color=#FF6600FF>2/2</color>"},
                                 {1, "Cops: <color=#AACCBBFF>1/2</color>"},
                                 {0, "Cops: <color=#44FF44FF>0/2</color>"}};
    for (const EnemyCase& c : enemies) {
        gm->currentEnemies = c.now;
        EXPECT_EQ(gm->strEnemy(), c.text);
    }
    gm->currentWave = 3;
    // The second line is strEnemy's text, and its 0/2 is left over from the last row of the loop
    // above.
    EXPECT_EQ(gm->strWave(), "WAVE 3\nCops: <color=#44FF44FF>0/2</color>");
    EXPECT_EQ(gm->strMultiplier(), "1x");
    gm->moneyMultiplier = 3;
    EXPECT_EQ(gm->strMultiplier(), "3x");
}

TEST_F(HudTexts, RankFooterAndTaskMarks) {
    EXPECT_EQ(gm->strRank(), "#0");
    eng::PlayerPrefs::SetInt("robbery_rank", 5);
    eng::PlayerPrefs::SetInt("robbery_rankChange", -3);
    EXPECT_EQ(gm->strRank(), "#5<color=#11DD22> (+3)</color>") << "a smaller number is a rise";
    eng::PlayerPrefs::SetInt("robbery_rankChange", 3);
    EXPECT_EQ(gm->strRank(), "#5<color=#DD2211> (-3)</color>");

    // 65.5 seconds are one minute and 5.50 seconds, with both minutes and seconds padded to two
    // digits.
    gm->bestTime = 65.5f;
    gm->stashMoney = 1200;
    EXPECT_EQ(gm->getAlaviite(), "BEST TIME: 01:05.50\nBANK: <color=#35A4C9FF>$ 1200</color>");

    EXPECT_EQ(gm->Ruksi(true), "<color=#99FF11>X</color>");
    EXPECT_EQ(gm->Ruksi(false), " ");
    // Debugging turns the mark on even for an unfinished task, so the plain false case has to be
    // checked before this call.
    gm->setDebugging();
    EXPECT_EQ(gm->Ruksi(false), "<color=#99FF11>X</color>");

    // One bag delivered out of five reads as 2/5 in the first text, which counts the robbery in
    // progress, and as 1/5 in the second, which counts finished ones.
    gm->moneyBagsCollected = 1;
    gm->moneyBagLocations = 5;
    EXPECT_EQ(gm->strUnfinishedRobberies(), "2/5") << "the robbery under way";
    EXPECT_EQ(gm->getTargetsDone(), "JOBS DONE1/5");
}

}  // namespace
