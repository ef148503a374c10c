/*
 * Follows the loading screen from entry to release. The stored CurrentLevel names the scene to go
 * to and is written before the screen is entered; progress then rises to the ready point, where
 * loadingDone is set. From there two seconds of real time, or a new key press, click or touch,
 * lead on to the level.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "game/GameManager.h"
#include "game/LevelLoader.h"
#include "tests/game_flow/flow_fixture.h"

namespace {

using flow_test::FlowTest;

class Loading : public FlowTest {
public:
    // Looked up at each call, because a test may enter the loading screen more than once and a
    // kept pointer could belong to an earlier visit.
    LevelLoader* loader() { return eng::FindObjectOfType<LevelLoader>(); }
    // Enters the loading screen for the test level and runs it to its ready point.
    void loadToReadyPoint() {
        eng::PlayerPrefs::SetString("CurrentLevel", "testlevel");
        MySceneLoader::LoadLevel("loading");
        ASSERT_TRUE(runUntilScene("loading", 3));
        // The limit of 60 frames turns a load that never gets ready into a failed test instead of
        // an endless loop.
        for (int i = 0; i < 60 && !loader()->loadingDone; ++i) frames(1);
        ASSERT_TRUE(loader()->loadingDone);
    }
};

TEST_F(Loading, ProgressReachesHundredAtTheReadyPoint) {
    startThroughPreload();
    eng::PlayerPrefs::SetString("CurrentLevel", "testlevel");
    eng::SceneManager::LoadScene("loading");
    ASSERT_TRUE(runUntilScene("loading", 3));
    LevelLoader* l = loader();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->nextLevel, "testlevel");
    EXPECT_EQ(l->levelname->text, "MAP");  // not one of the main maps
    // Starts below any real progress so the first reading passes. Later readings may repeat but
    // not fall, and 1.0 is kept for the ready point.
    float last = -1;
    while (!l->loadingDone) {
        frames(1);
        EXPECT_GE(l->progress, last);
        last = l->progress;
        if (!l->loadingDone) {
            EXPECT_LT(l->progress, 1.0f);
        }
    }
    EXPECT_EQ(l->prosentti, "100%");
    EXPECT_EQ(l->loadingText->text, "LOADING 100%");
    EXPECT_EQ(l->progressbar->transform()->localScale().z, 15.0f);
    EXPECT_FALSE(l->progressbar->activeSelf());
    EXPECT_TRUE(l->guideText->enabled());
    frames(1);
    EXPECT_EQ(l->guideText->text.substr(0, 6), "00:01.");
}

TEST_F(Loading, ReleasedAfterTwoSecondsOfRealTime) {
    loadToReadyPoint();
    // 1.9 s is 114 frames, 6 short of the release at 120. The 12 allowed below reach 126, so the
    // release must fall close to two seconds.
    realSeconds(1.9f);
    EXPECT_EQ(scene(), "loading");
    EXPECT_TRUE(runUntilScene("testlevel", 12));
}

TEST_F(Loading, SkipInputsReleaseAtOnce) {
    struct Case {
        const char* what;
        std::function<void(eng::ScriptInputSink&, bool)> press;
    } cases[] = {
        {"Space", [](eng::ScriptInputSink& in, bool down) { in.key("space", down); }},
        {"Return (Submit)", [](eng::ScriptInputSink& in, bool down) { in.key("return", down); }},
        {"mouse button 0", [](eng::ScriptInputSink& in, bool down) { in.mouseButton(0, down); }},
        {"a touch", [](eng::ScriptInputSink& in, bool down) { in.touch(1, down ? "down" : "up", 100, 100); }},
    };
    for (const Case& c : cases) {
        // Each case starts on a reset engine, without the level or input state of the case before.
        eng::Engine::Reset();
        loadToReadyPoint();
        c.press(input(), true);
        frames(2);
        c.press(input(), false);
        EXPECT_EQ(scene(), "testlevel") << c.what;
    }
}

TEST_F(Loading, TouchHeldFromBeforeTheReadyPointDoesNotRelease) {
    eng::PlayerPrefs::SetString("CurrentLevel", "testlevel");
    eng::SceneManager::LoadScene("loading");
    input().touch(1, "down", 100, 100);
    ASSERT_TRUE(runUntilScene("loading", 3));
    for (int i = 0; i < 60 && !loader()->loadingDone; ++i) frames(1);
    // Half a second is well inside the two-second wait, so a scene change here could only come
    // from the held touch.
    frames(30);
    EXPECT_EQ(scene(), "loading");
    input().touch(1, "up", 100, 100);
}

TEST_F(Loading, StoredLevelFallsBackToTitle) {
    const char* stored[] = {"", "d", "atlantis"};
    for (const char* name : stored) {
        eng::PlayerPrefs::SetString("CurrentLevel", name);
        eng::SceneManager::LoadScene("loading");
        ASSERT_TRUE(runUntilScene("loading", 3));
        EXPECT_EQ(loader()->nextLevel, "title") << "CurrentLevel \"" << name << "\"";
        eng::Engine::Reset();
    }
}

TEST_F(Loading, RoundObjectHearsTheReadyPointAndKeepsItAcrossReload) {
    startThroughPreload();
    GameManager* gm = GameManager::Instance.get();
    ASSERT_TRUE(gm);
    loadToReadyPoint();
    EXPECT_TRUE(gm->loadingDone);
    // 150 frames are 2.5 s, enough for the wait to run out without any input.
    ASSERT_TRUE(runUntilScene("testlevel", 150));
    MySceneLoader::Reload();
    frames(1);
    EXPECT_EQ(scene(), "blankLoader");
    ASSERT_TRUE(runUntilScene("testlevel", 3));
    EXPECT_TRUE(gm->loadingDone);
}

}  // namespace
