// The round's results: the bank, the lifetime counters, the achievements and the experience.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/script_input.h"
#include "engine/core/scene.h"
#include "engine/data/settings.h"
#include "tests/garage/garage_fixture.h"
#include "input/GamepadManager.h"
#include "ui/ResultTexts.h"

namespace {

using eng::PlayerPrefs;
using Phase = GameManager::GamePhase;

// Adds a started round to the fixture's two managers. A later restart() makes the managers again
// but does not start a round.
class Results : public garage_test::GarageTest {
public:
    void SetUp() override {
        GarageTest::SetUp();
        // No loading scene runs in these tests, so the flag is set by hand before the round
        // starts.
        gm->loadingDone = true;
        gm->GameStart();
    }
    // An empty scene under a map's name, so that the results find the map's record.
    void enterMap(const std::string& name) {
        // A scene with no build steps: it loads under the map's name and puts nothing into the
        // round.
        struct Empty : eng::SceneSource {
            bool begin() override { return true; }
            int stepCount() const override { return 0; }
            void build(int) override {}
        };
        // More than one test enters the same map in one process, so a name that is already known
        // is not registered again.
        if (!eng::SceneManager::IsKnownScene(name))
            eng::SceneManager::RegisterScene(name, [] { return std::make_unique<Empty>(); });
        eng::SceneManager::LoadScene(name);
        // The load is carried out by the next frame. The managers must outlive the scene change,
        // since gm is used again right after it.
        frames(1);
        ASSERT_EQ(eng::SceneManager::activeSceneName(), name);
        // The round from SetUp began outside the map, so a new one is started. Values a test sets
        // for its round therefore belong after enterMap.
        gm->GameStart();
    }
};

// Experience is the total x 0.04159, rounded up: 24 gives 0.998 and so 1, while 25 gives 1.04 and
// so 2.
TEST_F(Results, RoundExperienceFromTheTotal) {
    struct Case {
        int total, xp;
    } cases[] = {{0, 0}, {1, 1}, {24, 1}, {25, 2}, {1000, 42}, {2000, 84}, {60000, 2496}};
    gm->moneyBagsCollected = 0;
    for (const Case& c : cases) {
        // The total is the money plus the bag bonus, so the bonus is taken off first to hit the
        // wanted total exactly. For a total of 0 the money is therefore negative.
        gm->currentMoney = c.total - gm->MultiplierBonari();
        EXPECT_EQ(gm->getTotalReward(), c.total);
        EXPECT_EQ(gm->getThisRoundExperience(), c.xp) << c.total;
    }
    // The total is still the 60000 of the last row, so the result is 2496 + 10.
    gm->bonusXP = 10;
    EXPECT_EQ(gm->getThisRoundExperience(), 2506);
}

// The win flag is never set, so the results count as a loss, yet the money is still banked: 500 +
// 100 on top of 1000 makes 1600.
TEST_F(Results, ALostRoundBanksItsTotalAndCountsTheLoss) {
    gm->SetMoney(1000);
    gm->currentMoney = 500;
    gm->ViewResults();
    EXPECT_EQ(gm->thisRoundScore, 600);  // the bag bonus of no bag is 100
    EXPECT_EQ(gm->stashMoney, 1600);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDeathCount"), 1);
    EXPECT_EQ(gm->latestAchievement, "achievement_lost_round");
    EXPECT_EQ(gm->currentPhase, Phase::LoseResult);
    EXPECT_EQ(PlayerPrefs::GetInt("nExperience"), 25);  // 600 x 0.04159, rounded up
    EXPECT_EQ(PlayerPrefs::GetInt("debugExperience"), 25);
    // Nothing here calls Save, so these values come back only because ViewResults stored them.
    restart();
    EXPECT_EQ(gm->stashMoney, 1600);
    EXPECT_EQ(PlayerPrefs::GetInt("nExperience"), 25);
}

TEST_F(Results, AFreeRideBanksNothingButReputationGrows) {
    gm->omegaManMode = true;
    gm->currentMoney = 500;
    gm->ViewResults();
    EXPECT_EQ(gm->stashMoney, 0);
    // Reputation grows by the round's money alone, without the bag bonus of 100.
    EXPECT_EQ(PlayerPrefs::GetInt("Reputation"), 500);
}

TEST_F(Results, TenBagsInARoundReportTheAchievementNineDoNot) {
    for (auto [bags, reported] : {std::pair{9, false}, std::pair{10, true}}) {
        // Each pass needs a round of its own, as the results of the first have already been taken.
        gm->GameStart();
        gm->win = true;
        // With 20 spots, neither 9 nor 10 bags is a full clear, so that achievement cannot replace
        // the one under test.
        gm->moneyBagLocations = 20;
        gm->moneyBagsCollected = bags;
        gm->latestAchievement.clear();
        gm->ViewResults();
        EXPECT_EQ(gm->latestAchievement == "achievement_10_robberies_in_a_round", reported) << bags;
    }
    // The lifetime counter adds up over both rounds: 9 + 10.
    EXPECT_EQ(PlayerPrefs::GetInt("moneyBagsCollected"), 19);
}

TEST_F(Results, AFullClearOfTheLastMapCompletesTheGame) {
    enterMap("vegas");
    // Three spots with three bags taken make the full clear, and on this map that also completes
    // the game.
    gm->MoneyBagCount(3);
    gm->moneyBagsCollected = 3;
    gm->win = true;
    gm->ViewResults();
    EXPECT_EQ(PlayerPrefs::GetInt("IsGameCompleted"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("HomerunCount"), 1);
    EXPECT_EQ(gm->latestAchievement, "achievement_clear_vegas");
    EXPECT_EQ(gm->currentPhase, Phase::WinResult);
}

TEST_F(Results, ALevelWithoutSpotsIsNoFullClear) {
    enterMap("vegas");
    // Here 0 bags of 0 spots are equal too, so comparing the two numbers alone would count a full
    // clear.
    gm->MoneyBagCount(0);
    gm->win = true;
    gm->ViewResults();
    EXPECT_EQ(PlayerPrefs::GetInt("HomerunCount"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IsGameCompleted"), 0);
    EXPECT_FALSE(gm->getCompleteStatus("vegas"));
}

// Enter on the game-over panel takes a finished round's results, once.
TEST_F(Results, TheGameOverPanelTakesTheResultsOnce) {
    eng::GameObject::Create("GamepadManager")->AddComponent<GamepadManager>();
    eng::GameObject::Create("GameOverPanel")->AddComponent<ButtonBusted>();
    gm->currentMoney = 500;
    // The end of a lost round is set by hand, without a crash.
    gm->gameOver = true;
    gm->currentPhase = Phase::Lose;
    for (int press = 0; press < 2; ++press) {
        // The key is held for one frame and released for one, so the second pass is a new press
        // and not the first one still held.
        eng::GetScriptInput()->key("return", true);
        frames(1);
        eng::GetScriptInput()->key("return", false);
        frames(1);
    }
    EXPECT_EQ(gm->currentPhase, Phase::LoseResult);
    EXPECT_EQ(gm->stashMoney, 600);  // the second press, inside the click lock, did nothing
}

TEST_F(Results, ExperienceBarsNeverDivideByNothing) {
    // With no steps in the list there is nothing to divide by, and both bars must read 0.
    // ExpSystem below fills the list again.
    gm->kaikkiExpPortaat.clear();
    EXPECT_EQ(gm->getXpPercent(), 0);
    EXPECT_EQ(gm->getRelativeXpPercent(), 0);
    gm->ExpSystem();
    EXPECT_EQ(gm->getPreviousXPStep(), 0);
    EXPECT_EQ(gm->getNextXPStep(), 20);  // the smallest card step
    // 7500 lies between the steps 5000 and 10000, so the relative bar is 2500 / 5000 = 0.5.
    PlayerPrefs::SetInt("nExperience", 7500);
    EXPECT_EQ(gm->getPreviousXPStep(), 5000);
    EXPECT_EQ(gm->getNextXPStep(), 10000);
    EXPECT_FLOAT_EQ(gm->getRelativeXpPercent(), 0.5f);
    EXPECT_EQ(gm->getXPStepName(5000), "Misty Fields");
    // At 50000 and beyond, both bars stay full at 1 and do not run past it.
    for (int top : {50000, 90000}) {
        PlayerPrefs::SetInt("nExperience", top);
        EXPECT_EQ(gm->getXpPercent(), 1) << top;
        EXPECT_EQ(gm->getRelativeXpPercent(), 1) << top;
    }
}

}  // namespace
