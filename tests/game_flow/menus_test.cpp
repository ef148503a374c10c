/*
 * Calls the menu and notice managers directly and compares what they leave in PlayerPrefs, in the
 * current scene and in their own getters. The tests of camera presets, map steps, frame rates and
 * notices work on bare managers made in place, while those that change scenes go through
 * startThroughPreload first, so that the title scene and the kept managers exist. PlayerPrefs
 * carries state from one call to the next, so the tests set or delete the keys they depend on
 * before the call.
 */
#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "game/GameManager.h"
#include "tests/game_flow/flow_fixture.h"
#include "ui/ChallengeManager.h"
#include "ui/NaviManager.h"

namespace {

using flow_test::FlowTest;

// Step 0 applies the preset the current angle belongs to, so -2, which is no preset, snaps to -3.
// A step of 1 or -1 swaps the two presets, so from -3 both directions give -19. The navi object is
// never handed gm, yet its call must reach this GameManager's angle and distance.
TEST_F(FlowTest, CameraPresets) {
    auto* gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* navi = eng::GameObject::Create("NaviManager")->AddComponent<NaviManager>();
    frames(1);
    struct Case {
        float angle;
        int step;
        float angleAfter, distanceAfter;
        const char* name;
    } cases[] = {{-19, 0, -19, 64, "HIGH"}, {-2, 0, -3, 58, "MEDIUM"}, {-3, 1, -19, 64, "HIGH"},
                 {-19, 1, -3, 58, "MEDIUM"}, {-3, -1, -19, 64, "HIGH"}};
    for (const Case& c : cases) {
        gm->cameraAngle = c.angle;
        navi->CameraAngle(c.step);
        EXPECT_EQ(gm->cameraAngle, c.angleAfter) << c.angle << " " << c.step;
        EXPECT_EQ(gm->cameraDist, c.distanceAfter) << c.angle << " " << c.step;
        EXPECT_EQ(eng::PlayerPrefs::GetString("CameraAngleName"), c.name);
    }
}

// The stored name wins over the stored index: "desert" with index 1 steps to "winter" at 1, not to
// "peaks" at 2. Only without a name does the index count, and then 1 plus 1 gives "peaks". The
// ends join, so -1 from "desert" at 0 lands on "vegas" at 4.
TEST_F(FlowTest, MapStepsWrapAndStartFromTheStoredMapName) {
    auto* navi = eng::GameObject::Create("NaviManager")->AddComponent<NaviManager>();
    struct Case {
        const char* current;   // stored "CurrentLevel"; null for none
        int selected, step;
        const char* after;
        int selectedAfter;
    } cases[] = {{"desert", 0, -1, "vegas", 4}, {"vegas", 4, 1, "desert", 0},
                 {"desert", 1, 1, "winter", 1},   // the 1-based "SelectedLevel" of the default map
                 {nullptr, 1, 1, "peaks", 2},      {"peaks", 2, 0, "peaks", 2}};
    for (const Case& c : cases) {
        eng::PlayerPrefs::DeleteKey("CurrentLevel");
        if (c.current) eng::PlayerPrefs::SetString("CurrentLevel", c.current);
        eng::PlayerPrefs::SetInt("SelectedLevel", c.selected);
        navi->LevelSelect(c.step);
        EXPECT_EQ(eng::PlayerPrefs::GetString("CurrentLevel"), c.after) << (c.current ? c.current : "none");
        EXPECT_EQ(eng::PlayerPrefs::GetInt("SelectedLevel"), c.selectedAfter);
        EXPECT_EQ(navi->getLevelIndex(), c.selectedAfter + 1);
    }
    // LevelSelect stores the 0-based index, but Save stores getLevelIndex, which is one higher.
    // The same key therefore reads 2 before this call and 3 after it.
    navi->Save();   // after a step to index 2
    EXPECT_EQ(eng::PlayerPrefs::GetInt("SelectedLevel"), 3);
}

TEST_F(FlowTest, FrameRateAndResolutionSteps) {
    auto* navi = eng::GameObject::Create("NaviManager")->AddComponent<NaviManager>();
    // With no stored rate the first step must give 30, so a missing key counts as 60 too.
    eng::PlayerPrefs::DeleteKey("FPS");
    for (int expected : {30, 60, 30}) {
        navi->FPS(1);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("FPS"), expected);
    }
    eng::PlayerPrefs::SetInt("FPS", 45);   // neither: counts as 60
    navi->FPS(1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("FPS"), 30);

    // The height follows from the wanted width and the screen's own shape: 960 * 1080 / 2400 =
    // 432. The second row asks for 1920 on the same screen and gets 864, so the shape is kept at
    // each width.
    struct Case {
        int screenW, screenH, width, w, h;
    } cases[] = {{2400, 1080, 960, 960, 432}, {2400, 1080, 1920, 1920, 864}, {1280, 720, 512, 512, 288}};
    for (const Case& c : cases) {
        eng::Screen::ReportSize(c.screenW, c.screenH);
        int w = -1, h = -1;
        NaviManager::ResolutionFor(c.width, w, h);
        EXPECT_EQ(w, c.w) << c.screenW << "x" << c.screenH << " to " << c.width;
        EXPECT_EQ(h, c.h) << c.screenW << "x" << c.screenH << " to " << c.width;
    }
    eng::Screen::ReportSize(960, 540);
}

TEST_F(FlowTest, RetryFinishesTheCountersThenReloads) {
    startThroughPreload();
    NaviManager* navi = NaviManager::Instance.get();
    // While the counters still run, Retry only ends their animation and the scene stays. The
    // second Retry finds them finished, stores the current scene as "NextLevel" and leaves by way
    // of "blankLoader".
    navi->CounterAnimationPhase(true);
    navi->Retry();
    EXPECT_FALSE(navi->getCounterAnimationStatus());
    frames(2);
    EXPECT_EQ(scene(), "title");
    navi->Retry();
    EXPECT_EQ(eng::PlayerPrefs::GetString("NextLevel"), "title");
    frames(1);
    EXPECT_EQ(scene(), "blankLoader");
}

// An index outside the maps goes back to the first one instead of to the nearest end: 7 becomes 0,
// not 4. Load also writes the 0 back, so the bad value does not return at the next load.
TEST_F(FlowTest, SelectedLevelIsKeptInRange) {
    auto* navi = eng::GameObject::Create("NaviManager")->AddComponent<NaviManager>();
    for (int stored : {7, -1}) {
        eng::PlayerPrefs::SetInt("SelectedLevel", stored);
        navi->Load();
        EXPECT_EQ(navi->getLevelIndex(), 0);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("SelectedLevel"), 0);
    }
}

TEST_F(FlowTest, ResetClearsTheStoreOnASecondClickAndStartsOver) {
    startThroughPreload();
    eng::PlayerPrefs::SetInt("Stash", 5000);
    NaviManager::Instance->Reset();   // the first click only asks for a second
    frames(2);
    EXPECT_EQ(scene(), "title");
    EXPECT_TRUE(eng::PlayerPrefs::HasKey("Stash"));
    NaviManager::Instance->Reset();
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("Stash"));
    ASSERT_TRUE(runUntilScene("preload", 3));
    EXPECT_TRUE(NaviManager::Instance);  // the kept managers live on; the garage is made anew
}

// Three notices asked for in one go are shown one at a time, in the order of the calls. Each adds
// 0.1 to the depth and gives it back at its end, so a reading of 0.2 would mean that two overlap.
// The waits add up to 6.4 s, by which time all three are over and the depth is 0.
TEST_F(FlowTest, NoticesTakeTurns) {
    auto* cm = eng::GameObject::Create("ChallengeManager")->AddComponent<ChallengeManager>();
    frames(1);
    cm->Shout("one");
    cm->Shout("two");
    cm->Homerun();
    frames(1);
    EXPECT_TRUE(cm->busy);
    EXPECT_FLOAT_EQ(cm->zIndex, 0.1f);
    realSeconds(2.3f);
    // The second line follows the first; the depth starts again as each notice ends.
    EXPECT_FLOAT_EQ(cm->zIndex, 0.1f);
    realSeconds(2.3f);
    EXPECT_FLOAT_EQ(cm->zIndex, 0.1f);  // "HOMERUN" after both
    realSeconds(1.8f);
    EXPECT_FALSE(cm->busy);
    EXPECT_FLOAT_EQ(cm->zIndex, 0);
    cm->CancelIlmoitus();  // nothing to stop
}

}  // namespace

#include "presentation/CameraTransition.h"

namespace {

// A scene change sets off the glitch at once, before the next frame. The component is looked up a
// single time and used through twenty reloads, so the test also relies on "Camera_FX" outliving
// scene changes. The bounds are checked on each frame because the values move while the glitch
// runs.
TEST_F(FlowTest, SceneChangeGlitch) {
    eng::PlayerPrefs::SetInt("VideoFX", 1);
    startThroughPreload();
    EXPECT_EQ(eng::PlayerPrefs::GetInt("VideoFX", -1), 1);  // the player's choice outlives a start
    auto* fx = eng::GameObject::Find("Camera_FX")->GetComponent<CameraTransition>();
    ASSERT_TRUE(fx);
    for (int i = 0; i < 20; ++i) {
        MySceneLoader::LoadLevel("title");
        EXPECT_TRUE(fx->vaihto);
        for (int f = 0; f < 50; ++f) {
            frames(1);
            EXPECT_GE(fx->screenLines, 24.0f);
            EXPECT_LE(fx->screenLines, 240.0f);
            EXPECT_GE(fx->tapeNoiseAmount, 0.1f);
            EXPECT_LE(fx->tapeNoiseAmount, 0.64f);
        }
        EXPECT_FALSE(fx->vaihto);  // a glitch lasts 0.75 s at most
    }
    fx->Vaihto();
    // Switching the effect off must end a running glitch at once, and a later Vaihto must not
    // start another while it is off.
    eng::GameObject::Find("Camera_FX")->SendMessage("Activate", false);
    EXPECT_FALSE(fx->vaihto);
    fx->Vaihto();
    EXPECT_FALSE(fx->vaihto);
}

}  // namespace
