// The interface camera's template as the levels hold it: which panels each round state
// shows, the pause keys, and the labels' and bars' effects.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/app/script_input.h"
#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"
#include "ui/HUDText.h"
#include "ui/HUDMeter.h"
#include "ui/Healthbar.h"
#include "ui/NaviManager.h"

namespace {

using eng::GameObject;
using Phase = GameManager::GamePhase;

// Creates the managers the interface reads, then a copy of the GUI template, and drives it by
// writing round state into the GameManager or by feeding key presses. Some tests step whole frames
// so that the panels react as in play; others call one component's Update() directly, so nothing
// else in the round changes the values just set. part() and label() find objects by their path
// under the copy, and they also reach inactive panels, which the tests for hidden ones depend on.
class HudPanels : public ::testing::Test {
public:
    GameManager* gm = nullptr;
    NaviManager* navi = nullptr;
    GameObject* gui = nullptr;

    void SetUp() override {
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameObject::Create("GamepadManager")->AddComponent<GamepadManager>();
        navi = GameObject::Create("NaviManager")->AddComponent<NaviManager>();
        GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
        // The managers above come first, so they already exist when the copy's components start.
        GameObject* original = eng::Templates::Get("GUI");
        ASSERT_NE(original, nullptr);
        gui = eng::Instantiate(original, original->transform()->position(), eng::Quaternion::identity());
        gui->setName("GUI_Camera");
        frames(1);
    }
    static void frames(int n) { eng::Engine::HeadlessFrames(n); }
    GameObject* part(const char* path) const {
        eng::Transform* t = gui->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    eng::TextMesh* label(const char* path) const { return part(path)->GetComponent<eng::TextMesh>(); }
    // Press and release fall in separate frames, so the game sees the key go down and then up; one
    // tap costs two frames.
    void tap(const char* key) {
        eng::GetScriptInput()->key(key, true);
        frames(1);
        eng::GetScriptInput()->key(key, false);
        frames(1);
    }
};

TEST_F(HudPanels, EachRoundStateShowsItsPanels) {
    struct Case {
        Phase phase;
        bool paused, continuing, photo;
        // The expected side of the row, in the order the panels are compared below. Preparing a
        // continue replaces the first game-over panel although the phase is still Lose, while
        // photo mode leaves that panel active and turns off the camera that draws it.
        bool hud, pause, one, two, cont, vhs, camera;
    };
    const Case cases[] = {
        {Phase::Freeride, false, false, false, true, false, false, false, false, false, true},
        {Phase::Chase, false, false, false, true, false, false, false, false, false, true},
        {Phase::Paused, true, false, false, false, true, false, false, false, true, true},
        {Phase::Lose, false, false, false, false, false, true, false, false, false, true},
        {Phase::Win, false, false, false, false, false, true, false, false, false, true},
        {Phase::LoseResult, false, false, false, false, false, false, true, false, true, true},
        {Phase::WinResult, false, false, false, false, false, false, true, false, true, true},
        {Phase::Lose, false, true, false, false, false, false, false, true, true, true},
        {Phase::Lose, false, false, true, false, false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        gm->currentPhase = c.phase;
        gm->isPaused = c.paused;
        gm->prepareContinueInProgress = c.continuing;
        gm->photoModeOn = c.photo;
        // Derived from the phase: true for Lose, Win and both result phases, false for free ride,
        // chase and pause.
        gm->gameOver = c.phase != Phase::Freeride && c.phase != Phase::Chase && c.phase != Phase::Paused;
        frames(1);
        const std::string what = "phase " + std::to_string(static_cast<int>(c.phase)) + (c.continuing ? " continuing" : "") +
                                 (c.photo ? " photo" : "");
        EXPECT_EQ(part("HUD")->activeSelf(), c.hud) << what;
        EXPECT_EQ(part("PauseMenu")->activeSelf(), c.pause) << what;
        EXPECT_EQ(part("GameOverPhaseOne")->activeSelf(), c.one) << what;
        EXPECT_EQ(part("GameOverPhaseTwo")->activeSelf(), c.two) << what;
        EXPECT_EQ(part("ContinuePhase")->activeSelf(), c.cont) << what;
        EXPECT_EQ(part("VHSBg")->activeSelf(), c.vhs) << what;
        EXPECT_EQ(gui->GetComponent<eng::Camera>()->enabled(), c.camera) << what;
    }
}

TEST_F(HudPanels, EscapePausesAndResumeGoesOn) {
    gm->currentPhase = Phase::Chase;
    gm->cops = true;
    tap("escape");
    EXPECT_TRUE(gm->isPaused);
    EXPECT_TRUE(part("PauseMenu")->activeSelf());
    // Game time stands still but frames go on, so the menu can still take the confirm.
    EXPECT_EQ(eng::Time::timeScale(), 0);
    // RESUME is the first button: confirm presses it.
    frames(30);
    tap("return");
    EXPECT_FALSE(gm->isPaused);
    EXPECT_EQ(gm->currentPhase, Phase::Chase);
    EXPECT_FALSE(part("PauseMenu")->activeSelf());
    // While a continue is prepared the pause keys do nothing.
    gm->prepareContinueInProgress = true;
    tap("escape");
    EXPECT_FALSE(gm->isPaused);
}

TEST_F(HudPanels, TheResultCounterRunsInTwoColoursThenShowsTheTotal) {
    gm->currentPhase = Phase::WinResult;
    gm->gameOver = true;
    gm->win = true;
    gm->currentMoney = 1234;
    navi->CounterAnimationPhase(true);
    frames(2);  // the panel opens and its labels start
    // Group 1 is the colour and group 2 the digits. The line break belongs to the label's text and
    // has to match too.
    const std::regex running(R"(^<color=#(35A4C9FF|F2093EFF)>\$(\d+)</color>\n)");
    // Thirty frames give the running counter time to show both colours, and the flags remember
    // each one seen.
    bool sawBlue = false, sawRed = false;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        std::smatch m;
        const std::string text = label("GameOverPhaseTwo/ResultTotal")->text;
        // This has to stop the test on a mismatch, because the groups read next would be empty.
        ASSERT_TRUE(std::regex_search(text, m, running)) << text;
        const int shown = std::stoi(m[2]);
        // The running figures keep to six digits, far from the 1234 earned, so they cannot be
        // taken for the total.
        EXPECT_GE(shown, 100000);
        EXPECT_LE(shown, 899998);
        (m[1] == "35A4C9FF" ? sawBlue : sawRed) = true;
    }
    EXPECT_TRUE(sawBlue && sawRed);
    EXPECT_FALSE(part("GameOverPhaseTwo/ResultRetry/ResultRetryText")->activeSelf())
        << "the buttons wait for the counter";
    EXPECT_FALSE(part("GameOverPhaseTwo/ResultQuit")->activeSelf());
    // The first confirm ends the counter; the total shows in blue and the buttons appear.
    tap("return");
    EXPECT_FALSE(navi->getCounterAnimationStatus());
    // The expected sum is asked of the GameManager, not taken from the 1234 set above, so the test
    // holds whatever else the reward adds.
    EXPECT_EQ(label("GameOverPhaseTwo/ResultTotal")->text,
              "<color=#35A4C9FF>$" + std::to_string(gm->getTotalReward()) + "</color>\n");
    EXPECT_TRUE(part("GameOverPhaseTwo/ResultRetry/ResultRetryText")->activeSelf());
    EXPECT_TRUE(part("GameOverPhaseTwo/ResultQuit")->activeSelf());
    EXPECT_EQ(label("GameOverPhaseTwo/ResultTitle")->text, "ESCAPED!");
}

// The narrower the screen, the taller the interface camera's view, so the panels keep their sides.
TEST_F(HudPanels, TheInterfaceCameraSizeFollowsTheScreenShape) {
    struct Case {
        int w, h;
        float size;
    } cases[] = {{1024, 768, 20.1f}, {1080, 720, 18}, {1440, 900, 16.8f}, {1280, 720, 15}, {2400, 1080, 15},
                 {2560, 1080, 14.55f}};
    eng::Camera* cam = gui->GetComponent<eng::Camera>();
    for (const Case& c : cases) {
        eng::Screen::ReportSize(c.w, c.h);
        frames(1);
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.size) << c.w << "x" << c.h;
    }
    // The screen size is not part of this test's objects, so it is put back for the tests that
    // follow. The checks above do not stop the test, so this line is reached even when one fails.
    eng::Screen::ReportSize(1280, 720);
}

TEST_F(HudPanels, RankChangeLines) {
    EXPECT_EQ(RankMovementText(0), "");
    EXPECT_EQ(RankMovementText(-3), "\n <color=#515151FF>(-3)</color>");
    // A loss has a fixed grey, but a gain may come in any colour, so the pattern accepts eight hex
    // digits and fixes only the rest of the line.
    const std::regex gain(R"(\n <color=#[0-9A-F]{8}>\(\+3\)</color>)");
    EXPECT_TRUE(std::regex_match(RankMovementText(3), gain)) << RankMovementText(3);
}

TEST_F(HudPanels, TheTimeBarShakesInItsLastSecondsAndGoesWhenTheTimeIsUp) {
    gm->currentPhase = Phase::Chase;
    gm->playerCarPopulated = true;
    HUDText* timeLeft = part("HUD/HUDTopCenter/HUDTimeLeft")->GetComponent<HUDText>();
    eng::Renderer* bar = part("HUD/HUDTopCenter/HUDTimeBarRoot/HUDTimeBar")->GetComponent<eng::Renderer>();
    struct Case {
        float left;
        bool shaking, bar;
    };
    // 10 seconds is still calm and 3.6 already shakes, so the limit lies between them. At 0 the
    // shaking stops and the bar goes.
    for (const Case& c : {Case{10, false, true}, Case{3.6f, true, true}, Case{0, false, false}}) {
        // The label alone: the round object would end a getaway that was never started.
        gm->aikaaJaljella = c.left;
        timeLeft->Update();
        EXPECT_EQ(timeLeft->shaking, c.shaking) << c.left;
        EXPECT_EQ(bar->enabled(), c.bar) << c.left;
    }
}

TEST_F(HudPanels, HitPointBarBlinksAtOneAndTurboCaptionShowsWhenNearlyFull) {
    gm->currentPhase = Phase::Chase;
    gm->cops = true;
    Healthbar* hp = part("HUD/HUDTopRight/HUDHealthBar")->GetComponent<Healthbar>();
    // The time scale is shared by all tests, and the blink needs game time to run.
    eng::Time::setTimeScale(1);
    gm->currentHitpoints = 1;
    hp->Update();
    const eng::Color first = hp->cacheCol;
    frames(30);  // 0.5 s: past one blink step of 0.35 s
    // Set again because the 30 frames also ran the GameManager, which may have changed it.
    gm->currentHitpoints = 1;
    hp->Update();
    const eng::Color second = hp->cacheCol;
    EXPECT_TRUE(hp->critical);
    EXPECT_NE(first, second) << "red and black in turn";
    gm->currentHitpoints = gm->getCurrentMaxHP();
    hp->Update();
    EXPECT_FALSE(hp->critical);

    eng::TextMesh* caption = label("HUD/HUDTopRight/HUDTurboCaption");
    Healthbar* turbo = part("HUD/HUDTopRight/HUDTurboBar")->GetComponent<Healthbar>();
    // The two values enclose the limit: at 97% of the meter the caption is still empty, at 98% it
    // shows. The bar's own Update() writes this separate label.
    gm->boostMeter = 0.97f * gm->boostMeterMax;
    turbo->Update();
    EXPECT_EQ(caption->text, "");
    gm->boostMeter = 0.98f * gm->boostMeterMax;
    turbo->Update();
    EXPECT_EQ(caption->text, "TURBO");
}

TEST_F(HudPanels, MarkersFollowTheHitPointsWhileHurt) {
    gm->currentPhase = Phase::Chase;
    GameObject* row = part("HUD/HUDTopRight/HUDMarkers");
    const int count = gm->getCurrentMaxHP();
    // The row holds one marker for each possible hit point. A different count has to end the test
    // here, since the loop below fetches children by index up to it.
    ASSERT_EQ(row->transform()->childCount(), count);
    gm->currentHitpoints = 2;
    // The row follows the hit points while this is set, so it goes on before the Update() by hand.
    gm->playerHurt = true;
    row->GetComponent<HUDMeter>()->Update();
    int shown = 0;
    for (int i = 0; i < count; ++i) shown += row->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
}

}  // namespace
