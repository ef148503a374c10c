// Round states: the first frame, the round start, every way a round ends and what follows.
#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/scene.h"
#include "tests/game_round/round_fixture.h"

using namespace eng;
using namespace round_test;

namespace {

// Reads the one-frame delivery flag the way the player controller does, in its own update.
class DeliveryWatcher : public Component {
public:
    // Overwritten in every Update, so it holds what the watcher saw in the latest frame.
    bool sawHeistEnd = false;
    void Update() override {
        if (GameManager::Instance) sawHeistEnd = GameManager::Instance->heistEnd;
    }
};

// The least a scene needs for a load to go through: one build step that makes one object. The
// leaderboard test cares only about the name it is registered under.
class EmptyLevel : public SceneSource {
public:
    bool begin() override { return true; }
    int stepCount() const override { return 1; }
    void build(int) override { GameObject::Create("Ground"); }
};

}  // namespace

REGISTER_COMPONENT(DeliveryWatcher) {}

// The fixture has wiped the stored settings and run two seconds of frames, so the values read here
// were written by the round object itself.
TEST_F(RoundTest, FirstFrameLeavesNoRoundAndSelectsTheDefaultLevel) {
    EXPECT_EQ(GameManager::Instance.get(), gm);
    EXPECT_EQ(gm->currentPhase, Phase::Null);
    EXPECT_TRUE(gm->tutorialDone);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLevel"), "desert");
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FPS"), 60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(gm->currentLevelSelection, "desert");
}

TEST_F(RoundTest, SecondRoundObjectRemovesItself) {
    Debug::StartCapture();
    GameObject* extra = GameObject::Create("GameManager (2)");
    extra->AddComponent<GameManager>();
    // Taken before the frame that destroys the object, after which the raw pointer could no longer
    // be used.
    Handle<GameObject> extraHandle(extra);
    frames(1);
    EXPECT_EQ(Debug::CountCaptured("<color=#ff8800>Removing extra GM</color>"), 1);
    EXPECT_FALSE(extraHandle);
    EXPECT_EQ(GameManager::Instance.get(), gm);
}

// GameStart does nothing until loadingDone is set. startRound sets that flag and calls it again,
// which is why the same call then works.
TEST_F(RoundTest, NoRoundStartsBeforeTheLoadingPoint) {
    gm->GameStart();
    EXPECT_EQ(gm->currentPhase, Phase::Null);
    EXPECT_FALSE(gm->gameStarted);
    startRound();
    EXPECT_EQ(gm->currentPhase, Phase::Freeride);
    EXPECT_TRUE(gm->gameStarted);
    EXPECT_EQ(gm->currentWave, 1);
    EXPECT_EQ(gm->maxEnemies, 2);
    EXPECT_EQ(gm->nudge, 14);
}

TEST_F(RoundTest, LeaderboardFollowsTheLevelScene) {
    const struct {
        const char* scene;
        const char* board;
    } cases[] = {{"desert", "leaderboard_desert"}, {"vegas", "leaderboard_vegas"}, {"arena", "unknown"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        SceneManager::RegisterScene(c.scene, [] { return std::make_unique<EmptyLevel>(); });
        SceneManager::LoadScene(c.scene);
        // Gives the scene switch time to finish, because the round start below must find the new
        // scene active to pick its leaderboard.
        frames(2);
        ASSERT_EQ(SceneManager::activeSceneName(), c.scene);
        ASSERT_EQ(GameManager::Instance.get(), gm);  // kept across the scene change
        startRound();
        EXPECT_EQ(gm->currentLeaderboardCode, c.board);
    }
}

// Each way a round ends: the phase passes GameOver, then shows Win or Lose either in the
// next frame or 1.3 s of game time after the game over, then the result screen, then Null.
TEST_F(RoundTest, EveryEndPassesGameOverThenWinOrLoseThenResults) {
    const struct {
        const char* name;
        bool chase;
        std::function<void(GameManager*)> end;
        Phase shown;
        Phase results;
        // True only for a wreck or an escape in a chase. An abort in a chase skips the wait and
        // the slow motion alike, so the alert alone does not decide it.
        bool afterDelay;
        bool slowMotion;
    } cases[] = {
        {"wreck before the alert", false, [](GameManager* g) { g->CarCrash(); }, Phase::Lose, Phase::LoseResult, false, true},
        {"escape before the alert", false, [](GameManager* g) { g->Home(); }, Phase::Win, Phase::WinResult, false, true},
        {"wreck in a chase", true, [](GameManager* g) { g->CarCrash(); }, Phase::Lose, Phase::LoseResult, true, true},
        {"escape in a chase", true, [](GameManager* g) { g->Home(); }, Phase::Win, Phase::WinResult, true, true},
        {"abort in a chase", true, [](GameManager* g) { g->Abort(); }, Phase::Lose, Phase::LoseResult, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startRound();
        frames(2);
        if (c.chase) {
            alertPolice();
            // Half a second of chase before the round is ended.
            frames(30);
        }
        c.end(gm);
        EXPECT_EQ(gm->currentPhase, Phase::GameOver);
        EXPECT_TRUE(gm->gameOver);
        EXPECT_EQ(gm->bulletTime, c.slowMotion);
        // This one frame separates the two kinds of ending: rows without the delay must already
        // show Win or Lose, the others must still be in GameOver.
        frames(1);
        if (c.afterDelay) {
            EXPECT_EQ(gm->currentPhase, Phase::GameOver);
            int guard = 0;
            while (gm->currentPhase == Phase::GameOver && ++guard < 1000) frames(1);
            const float waited = Time::time() - gm->gameOverTime;
            EXPECT_GT(waited, 1.3f);
            // The delay is checked once a frame, so the change may come up to one frame late:
            // between 1.3 and about 1.317 s, with a millisecond for rounding.
            EXPECT_LT(waited, 1.3f + 1.0f / 60.0f + 1e-3f);
        }
        EXPECT_EQ(gm->currentPhase, c.shown);
        EXPECT_TRUE(gm->restart);
        gm->ViewResults();
        EXPECT_EQ(gm->currentPhase, c.results);
        gm->RetryPressed();
        EXPECT_EQ(gm->currentPhase, Phase::Null);
        // A retry keeps the game marked as started although the phase is Null; leaving through
        // ExitMap clears the mark.
        EXPECT_TRUE(gm->gameStarted);
        gm->ForceUnPause();  // as the menus do before they reload the level
    }
}

// Both calls come in the same frame, before Lose is shown: the first end decides, and a later Home
// cannot turn the loss into a win.
TEST_F(RoundTest, EscapeAfterTheGameOverIsIgnored) {
    startRound();
    gm->CarCrash();
    gm->Home();
    frames(1);
    EXPECT_FALSE(gm->win);
    EXPECT_EQ(gm->currentPhase, Phase::Lose);
}

TEST_F(RoundTest, ExitMapEndsTheRoundForTheMenus) {
    startRound();
    gm->Abort();
    // The abort needs this frame to get from GameOver to Lose before the map is left.
    frames(1);
    gm->ExitMap();
    EXPECT_EQ(gm->currentPhase, Phase::Null);
    EXPECT_FALSE(gm->gameStarted);
}

TEST_F(RoundTest, ChaseClockKeepsTheBestTime) {
    // Low enough for the one-second chase to pass it halfway, after which the best time must
    // follow the chase clock exactly.
    gm->bestTime = 0.5f;
    startRound();
    alertPolice();
    realSeconds(1);
    EXPECT_NEAR(gm->chaseTime, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(gm->bestTime, gm->chaseTime);
    EXPECT_TRUE(gm->timeRecord);
    // The round and the chase begin at the same moment here, so both clocks read about one second.
    EXPECT_NEAR(gm->wholeTime, 1.0f, 0.02f);
}

// The flags must outlive the watcher's Update and still be gone when the frame is over. Clearing
// them any earlier would hide a delivery from components that read it in their own update.
TEST_F(RoundTest, DeliveryFlagLastsOneFrame) {
    auto* watcher = GameObject::Create("Watcher")->AddComponent<DeliveryWatcher>();
    startRound();
    gm->heistEnd = true;
    gm->healthBonus = true;
    frames(1);
    EXPECT_TRUE(watcher->sawHeistEnd);
    EXPECT_FALSE(gm->heistEnd);
    EXPECT_FALSE(gm->healthBonus);
}

// The switch is set before the round begins, so a round start that reset it along with the rest of
// its state would lose the choice. The second toggle shows that it can still be turned off during
// the round.
TEST_F(RoundTest, FreeRideSwitchSurvivesTheRoundStart) {
    gm->ToggleOmegaMan();
    startRound();
    EXPECT_TRUE(gm->isOmegaMan());
    gm->ToggleOmegaMan();
    EXPECT_FALSE(gm->omegaManMode);
}
