/*
 * Runs the shake, the blackout camera, the game services and the adverts as components on real
 * game objects, and steps the engine frame by frame or by seconds of real time. Each test sets up
 * a situation, lets time pass where the result needs it, then reads component fields, the active
 * scene or PlayerPrefs. PlayerPrefs is where the sign-in, the ranks and the next scene to load
 * leave their results. The Services and Adverts fixtures add the manager objects their tests
 * share, while the plain FlowTest cases build their own.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "presentation/CameraBlack.h"
#include "presentation/Shake.h"
#include "services/AdvertCountdown.h"
#include "services/ButtonRewardedVideo.h"
#include "services/GPManager.h"
#include "services/GoogleSignCheck.h"
#include "services/LeaderboardScore.h"
#include "services/LocalGameServices.h"
#include "services/Mainos.h"
#include "services/MainosManager.h"
#include "tests/game_flow/flow_fixture.h"

namespace {

using flow_test::FlowTest;
using Phase = GameManager::GamePhase;

TEST_F(FlowTest, ShakeAmplitudes) {
    auto* gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    (void)gm;
    auto* shake = eng::GameObject::Create("shakeLayer")->AddComponent<Shake>();
    // The whole-number calls pick a strength by steps: 9 still gives 0.2, the same as no argument,
    // while 10 already gives 1.2. The call with two floats stores both as they are.
    struct Case {
        std::function<void()> call;
        float amplitude, duration;
    } cases[] = {
        {[&] { shake->ShakeMe(9); }, 0.2f, 0.4f},
        {[&] { shake->ShakeMe(10); }, 1.2f, 0.4f},
        {[&] { shake->ShakeMe(25); }, 2.2f, 0.4f},
        {[&] { shake->ShakeMe(200); }, 10.0f, 0.4f},
        {[&] { shake->ShakeMe(0.22f, 0.19f); }, 0.22f, 0.19f},
        {[&] { shake->ShakeMe(); }, 0.2f, 0.4f},
    };
    // No frame runs in this test, so the fields still hold what the call stored, before any time
    // is taken off the duration.
    for (const Case& c : cases) {
        c.call();
        EXPECT_FLOAT_EQ(shake->amplitude, c.amplitude);
        EXPECT_FLOAT_EQ(shake->duration, c.duration);
    }
}

TEST_F(FlowTest, ShakeRunsOnRealTimeAndRestsWithoutRoundObject) {
    auto* gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* shake = eng::GameObject::Create("shakeLayer")->AddComponent<Shake>();
    frames(1);
    eng::Time::setTimeScale(0);  // paused
    shake->ShakeMe(10);
    frames(1);
    EXPECT_NE(shake->transform()->localPosition(), eng::Vector3{});
    // With the frame above this makes 11 frames, about 0.18 s at 60 a second and just short of the
    // 0.2 s. The three frames after it bring the total to about 0.23 s.
    frames(10);
    EXPECT_GT(shake->duration, 0.0f);  // 0.4 / 2 = 0.2 s of real time
    frames(3);                         // used up, then back to rest
    EXPECT_EQ(shake->duration, 0.0f);
    EXPECT_EQ(shake->transform()->localPosition(), eng::Vector3{});
    eng::Time::setTimeScale(1);
    // Game time runs again by now, so a layer that stays at rest is due to the missing GameManager
    // and not to the pause.
    eng::Destroy(gm->gameObject());
    frames(1);
    shake->ShakeMe(10);
    frames(1);
    EXPECT_EQ(shake->transform()->localPosition(), eng::Vector3{});
}

TEST_F(FlowTest, BlackCameraCoversOneSceneChange) {
    startThroughPreload();
    CameraBlack* black = CameraBlack::Instance.get();
    ASSERT_TRUE(black && black->myCam);
    EXPECT_FALSE(black->myCam->enabled());
    // The two checks that follow run with no frame in between, so LoadLevel itself has to blacken
    // the screen before it returns.
    MySceneLoader::LoadLevel("commercialBreak");
    EXPECT_TRUE(black->blackened);
    EXPECT_TRUE(black->myCam->enabled());
    frames(3);
    EXPECT_FALSE(black->blackened);
    EXPECT_FALSE(black->myCam->enabled());
}

// With game time stopped the blackout still ends, after half a second of real time.
TEST_F(FlowTest, BlackCameraEndsInRealTimeWhenGameTimeStands) {
    startThroughPreload();
    CameraBlack* black = CameraBlack::Instance.get();
    ASSERT_TRUE(black && black->myCam);
    eng::Time::setTimeScale(0);
    black->Blacken();
    // 20 frames are about 0.33 s and 40 about 0.67 s, so the two checks lie on either side of the
    // half second.
    frames(20);
    EXPECT_TRUE(black->blackened) << "within the half second";
    frames(20);
    EXPECT_FALSE(black->blackened);
    EXPECT_FALSE(black->myCam->enabled());
    eng::Time::setTimeScale(1);
}

// SetUp runs no frame after adding the GPManager. A test can therefore still call SetFailing and
// have it decide the sign-in, which takes place in the first frame.
class Services : public FlowTest {
public:
    GPManager* gp = nullptr;
    void SetUp() override {
        FlowTest::SetUp();
        gp = eng::GameObject::Create("GPManager")->AddComponent<GPManager>();
    }
};

TEST_F(Services, SignInRecordsItsOutcome) {
    struct Case {
        bool failing;
        int registered;
    } cases[] = {{false, 1}, {true, 0}};
    for (const Case& c : cases) {
        // The engine starts over for each case, so gp must point to a new GPManager before it is
        // used again.
        eng::Engine::Reset();
        LocalGameServices::SetFailing(c.failing);
        gp = eng::GameObject::Create("GPManager")->AddComponent<GPManager>();
        frames(1);
        // The default of -1 tells a stored 0 from a key that was never written, so a failed
        // sign-in must be recorded as well.
        EXPECT_EQ(eng::PlayerPrefs::GetInt("Registered", -1), c.registered);
        EXPECT_EQ(gp->IsUserAuthenticated(), !c.failing);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("UpdateOct2023"), 1);
    }
}

TEST_F(Services, RankFetch) {
    frames(1);
    // LoadRank is checked with no frame in between: the local services answer within the call.
    gp->LoadRank("desert");
    EXPECT_EQ(eng::PlayerPrefs::GetString("desert_rank"), "N/A");  // no score on the board yet
    EXPECT_EQ(eng::PlayerPrefs::GetInt("desert_previousRank", -1), 0);
    gp->ReportScore("desert", 1234);
    gp->LoadRank("desert");
    EXPECT_EQ(eng::PlayerPrefs::GetString("desert_rank"), "#1");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("RankMovement", -1), 0);  // no earlier rank
    // Plants an earlier rank. The movement is the old rank less the new one, so going from 10 to 1
    // gives 9.
    eng::PlayerPrefs::SetInt("desert_previousRank", 10);
    gp->LoadRank("desert");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("RankMovement"), 9);
    // Losing the rank altogether is no gain.
    eng::PlayerPrefs::SetInt("winter_previousRank", 5);
    // The board has no score, so the rank falls from 5 to none, stored as 0. Plain subtraction
    // would give 5 - 0 = 5 and look like a climb, so the movement has to be 0.
    gp->LoadRank("winter");
    EXPECT_EQ(eng::PlayerPrefs::GetString("winter_rank"), "N/A");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("RankMovement", -1), 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("winter_previousRank", -1), 0);
}

TEST_F(Services, SignOutAndInAgain) {
    frames(1);
    ASSERT_TRUE(gp->IsUserAuthenticated());
    gp->GPSignOut();
    EXPECT_FALSE(gp->IsUserAuthenticated());
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Registered", -1), 0);
    // Signing out sets this flag and GPSignIn deletes the key again, rather than storing 0.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("CancelAutomaticLogin", 0), 1);
    gp->ReportScore("desert", 500);
    EXPECT_EQ(gp->LoadScores("desert"), "desert:\n\nauth fail\n");
    gp->GPSignIn();
    EXPECT_TRUE(gp->IsUserAuthenticated());
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Registered", -1), 1);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("CancelAutomaticLogin"));
    gp->LoadRank("desert");
    EXPECT_EQ(eng::PlayerPrefs::GetString("desert_rank"), "N/A") << "the score sent while signed out was not posted";
    EXPECT_EQ(gp->LoadScores("desert"), "desert:\nauth ok\n");
}

TEST_F(Services, SignInButtonsFollowTheSignIn) {
    eng::GameObject* in = eng::GameObject::Create("SignIn");
    eng::GameObject* out = eng::GameObject::Create("SignOut");
    auto* check = eng::GameObject::Create("Menu")->AddComponent<GoogleSignCheck>();
    check->signIn = in;
    check->signOut = out;
    frames(1);
    // GoogleSignCheck may take a moment to notice a change: the buttons are read 0.6 s after the
    // start and 0.5 s after the sign-out, not in the next frame.
    realSeconds(0.6f);
    EXPECT_FALSE(in->activeSelf());
    EXPECT_TRUE(out->activeSelf());
    gp->GPSignOut();
    realSeconds(0.5f);
    EXPECT_TRUE(in->activeSelf());
    EXPECT_FALSE(out->activeSelf());
}

TEST_F(Services, LeaderboardRowTexts) {
    // The same score and rank are used in every row, so the board name alone chooses the format.
    // On the time board 83450 is read as thousandths of a second, 83.45 s, hence 01:23.45. The two
    // reward_max rows differ only in the player's name, which decides the colour tag.
    struct Case {
        const char* board;
        const char* name;
        const char* row;
    } cases[] = {
        {"time_desert", "Rival", "#3 Rival\t01:23.45"},
        {"ratio_desert", "Rival", "#3 Rival\t$ 83450/sec"},
        {"reward_max", "Rival", "#3 Rival\t$ 83450"},
        {"jobs", "Rival", "#3 Rival\t83450"},
        {"reward_max", "Player One", "<color=#00DD33>#3 Player One\t$ 83450</color>"},
    };
    eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    for (const Case& c : cases) {
        LeaderboardScore row(c.name, 83450, 3);
        row.boardName = c.board;
        EXPECT_EQ(row.Data(), c.row) << c.board;
    }
}

TEST_F(Services, SignedOutReportsNothing) {
    LocalGameServices::SetFailing(true);
    frames(1);
    // Capturing starts after the sign-in frame, so messages logged there are not counted.
    eng::Debug::StartCapture();
    gp->ReportAchievementProgress("achievement_getaway", 100);
    EXPECT_EQ(eng::Debug::CountCaptured("ERROR: user not authenticated"), 1);
    gp->LoadRank("winter");
    // "..." stands for a rank that could not be asked for, unlike the "N/A" of a signed-in player
    // without a score.
    EXPECT_EQ(eng::PlayerPrefs::GetString("winter_rank"), "...");
}

TEST_F(Services, CompletedAchievementIsNotReportedAgain) {
    auto* gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    frames(1);
    // Reporting the achievement as complete must also clear it from the GameManager, so it is
    // planted here first.
    gm->latestAchievement = "achievement_getaway";
    EXPECT_FALSE(gp->IsAchievementComplete("achievement_getaway"));
    gp->ReportAchievementProgress("achievement_getaway", 100);
    EXPECT_TRUE(gm->latestAchievement.empty());
    EXPECT_TRUE(gp->IsAchievementComplete("achievement_getaway"));
    EXPECT_EQ(eng::PlayerPrefs::GetString("debugAchievements"), "1 achievements");
    // The record lives in a file of its own next to the settings store.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(eng::PlayerPrefs::Folder()) / "gameservices.json"));
}

// Offers a GameManager whose phase the tests set by hand and a MainosManager that reacts to it.
// One frame has already run when a test begins.
class Adverts : public FlowTest {
public:
    GameManager* gm = nullptr;
    MainosManager* ads = nullptr;
    void SetUp() override {
        FlowTest::SetUp();
        gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        ads = eng::GameObject::Create("MainosManager")->AddComponent<MainosManager>();
        frames(1);
    }
    // Each phase gets a frame of its own. Two phases set without a frame between them would hide
    // the first from the components that watch for changes.
    void phase(Phase p) {
        gm->currentPhase = p;
        frames(1);
    }
};

TEST_F(Adverts, BreakComesAfterThreeRoundStarts) {
    for (int round = 0; round < 3; ++round) {
        phase(Phase::Freeride);
        phase(Phase::GameOver);
        EXPECT_TRUE(ads->bannerShown);
        phase(Phase::WinResult);
        phase(Phase::Null);
        // The first two passes must not change scene. The third asks for the break as its result
        // screen is left, which the checks after the loop read from NextLevel.
        if (round < 2) {
            EXPECT_EQ(scene(), "") << round;
        }
    }
    EXPECT_EQ(eng::PlayerPrefs::GetString("commercialEnd"), "");
    EXPECT_EQ(eng::PlayerPrefs::GetString("NextLevel"), "commercialBreak");
    EXPECT_FALSE(ads->bannerShown);
}

TEST_F(Adverts, NoBreakWhileTheInterstitialFailsToLoad) {
    MainosManager::SetFailing(true);
    for (int round = 0; round < 4; ++round) {
        phase(Phase::Freeride);
        phase(Phase::LoseResult);
        phase(Phase::Null);
    }
    // Round starts are still counted while loading fails: the count reaches 4, past the three that
    // bring the break when adverts load.
    EXPECT_EQ(ads->mainosCounter, 4);
    EXPECT_FALSE(ads->isRewardedVideoLoaded());
    EXPECT_EQ(eng::PlayerPrefs::GetString("NextLevel", "none"), "none");
}

TEST_F(Adverts, LateAnswersAndStatusTexts) {
    MainosManager::SetAnswerDelay(1);
    phase(Phase::Freeride);
    EXPECT_FALSE(ads->isRewardedVideoLoaded());
    EXPECT_EQ(ads->strRewardedStatus(), "rewardedVideo\nnot loaded");
    EXPECT_EQ(ads->strInterstitialStatus(), "interstitial\nnot loaded");
    phase(Phase::GameOver);
    EXPECT_FALSE(ads->bannerShown);
    realSeconds(1.1f);
    EXPECT_TRUE(ads->bannerShown);
    EXPECT_TRUE(ads->isRewardedVideoLoaded());
    EXPECT_EQ(ads->strRewardedStatus(), "rewardedVideo\nloaded");
    EXPECT_EQ(ads->strInterstitialStatus(), "interstitial\nloaded");
    // A banner asked for just before the result screen is left never shows.
    phase(Phase::Freeride);
    phase(Phase::GameOver);
    phase(Phase::LoseResult);
    phase(Phase::Null);
    // The result screen was left within a few frames, long before the 1 s answer. Waiting past
    // that second gives the late answer its chance to show the banner wrongly.
    realSeconds(1.1f);
    EXPECT_FALSE(ads->bannerShown);
}

TEST_F(Adverts, TheInterstitialHoldsGameTimeWhileItShows) {
    phase(Phase::Freeride);
    ASSERT_TRUE(ads->getInterstitialStatus());
    ads->ShowInterstitialAd();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_EQ(ads->mainosCounter, 0);
    // Game time stands still here, so the advert has to run out on real time. The extra 0.1 s
    // takes the wait past its end.
    realSeconds(ads->advertSeconds + 0.1f);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(eng::FindObjectOfType<AdvertCountdown>(), nullptr);
}

TEST_F(FlowTest, WaitingCountdownThenTheShop) {
    auto* wait = eng::GameObject::Create("Mainos")->AddComponent<Mainos>();
    wait->timer = wait->gameObject()->AddComponent<eng::TextMesh>();
    frames(1);
    // The countdown starts at 8 s, and one frame of 1/60 s leaves about 7.983.
    EXPECT_GE(std::stof(wait->timer->text), 7.98f);
    realSeconds(1);
    EXPECT_LT(wait->timeLeft, 7.1f);
    EXPECT_GT(wait->timeLeft, 6.9f);
    EXPECT_EQ(wait->timer->text.size(), 4u) << "hundredths: " << wait->timer->text;
    // About 7.92 s have now passed, counting the first frame, so some 0.08 s remain and the shop
    // must not be asked for yet.
    realSeconds(6.9f);
    EXPECT_NE(eng::PlayerPrefs::GetString("NextLevel", "none"), "shop");
    // The shop is a real scene: the frame that moves on also takes the countdown away, so its
    // time left is read through a handle before each frame.
    eng::Handle<Mainos> alive;
    alive = wait;
    bool moved = false;
    float left = -1;
    // 20 frames are about 0.33 s, more than the time left, and they keep a countdown that never
    // ends from hanging the test.
    for (int i = 0; i < 20 && !moved; ++i) {
        if (Mainos* m = alive.get()) left = m->timeLeft;
        frames(1);
        moved = eng::PlayerPrefs::GetString("NextLevel", "none") == "shop";
    }
    EXPECT_TRUE(moved);
    EXPECT_LT(left, 0.1f) << "it moves on as the countdown runs out";
}

TEST_F(Adverts, RewardedVideoCountsDownThenRewards) {
    phase(Phase::Freeride);
    ASSERT_TRUE(ads->isRewardedVideoLoaded());
    ads->ShowRewardedAd();
    // Showing the video uses it up at once, before the countdown has run.
    EXPECT_FALSE(ads->isRewardedVideoLoaded());
    ASSERT_TRUE(eng::FindObjectOfType<AdvertCountdown>());
    realSeconds(ads->advertSeconds + 0.1f);
    EXPECT_EQ(eng::FindObjectOfType<AdvertCountdown>(), nullptr);
    EXPECT_EQ(ads->mainosCounter, 0);
}

TEST_F(Adverts, ContinueOffer) {
    // The offer needs both a loaded video and an unused extra life. In the last case the video is
    // ready, but the used life removes the caption and the click.
    struct Case {
        bool failing, extraLifeUsed;
        const char* caption;
        bool clickable;
    } cases[] = {{false, false, "WATCH AD\nFOR EXTRA LIFE", true}, {true, false, "AD NOT READY", false},
                 {false, true, "", false}};
    for (const Case& c : cases) {
        MainosManager::SetFailing(c.failing);
        // Loads again after SetFailing, so that the video's state belongs to this case and not to
        // the one before.
        ads->LoadRewardedAd();
        eng::GameObject* go = eng::GameObject::Create("ButtonRewardedVideo");
        auto* button = go->AddComponent<ButtonRewardedVideo>();
        button->myText = go->AddComponent<eng::TextMesh>();
        button->myColl = go->AddComponent<eng::BoxCollider>();
        gm->gameOver = true;
        gm->extraLifeUsed = c.extraLifeUsed;
        frames(1);
        EXPECT_EQ(button->myText->text, c.caption);
        EXPECT_EQ(button->myColl->enabled(), c.clickable);
        // Click is called directly and so gets past the disabled collider: the button itself has
        // to refuse.
        button->Click();
        EXPECT_EQ(button->clicked, c.clickable);
        EXPECT_EQ(eng::FindObjectOfType<AdvertCountdown>() != nullptr, c.clickable);
        eng::Destroy(go);
        // An advert left from this case would be found by the next one, which expects none.
        if (auto* ad = eng::FindObjectOfType<AdvertCountdown>()) eng::Destroy(ad->gameObject());
        frames(1);
    }
}

TEST_F(FlowTest, BreakSceneReturnsToTheStoredScene) {
    // A stored name is followed when it leads to a scene. The two-letter name and the unknown
    // longer one both fall back to the title.
    struct Case {
        const char* stored;
        const char* back;
    } cases[] = {{"testlevel", "testlevel"}, {"ab", "title"}, {"nowhere", "title"}};
    for (const Case& c : cases) {
        eng::Engine::Reset();
        eng::PlayerPrefs::SetString("commercialEnd", c.stored);
        eng::SceneManager::LoadScene("commercialBreak");
        ASSERT_TRUE(runUntilScene("commercialBreak", 3));
        realSeconds(2.4f);
        EXPECT_EQ(scene(), "commercialBreak");
        EXPECT_TRUE(runUntilScene(c.back, 20)) << c.stored;
    }
}

}  // namespace
