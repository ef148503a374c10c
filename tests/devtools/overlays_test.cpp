// The cheat and readout overlays and the test HUD, on the game's real managers.
#include <gtest/gtest.h>

#include "devtools/DevTools.h"
#include "devtools/GUITester.h"
#include "devtools/Overlays.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "game/GameManager.h"
#include "tests/game_flow/flow_fixture.h"

namespace {

using flow_test::FlowTest;

// Puts the developer overlays into a started game flow so that they read and write the live
// GameManager. The tests add an overlay to the scene, let frames or real seconds pass so that it
// updates, and then check what it drew or the game state behind it. A button press is named by its
// caption and needs one more frame to be handled. The GameManager pointer is fetched in SetUp,
// after the game has started, because the instance is read from there.
class Overlays : public FlowTest {
public:
    void SetUp() override {
        FlowTest::SetUp();
        startThroughPreload();
        gm = GameManager::Instance.get();
        ASSERT_TRUE(gm);
    }
    // Compares whole captions, line breaks included, against those the GUI last recorded, so a
    // frame must have run since the text changed.
    static bool drew(const std::string& caption) {
        const auto& c = eng::GUI::LastCaptions();
        return std::find(c.begin(), c.end(), caption) != c.end();
    }
    GameManager* gm = nullptr;
};

TEST_F(Overlays, MoneyCheatsSetTheBankAndSaveIt) {
    eng::GameObject::Create("cheats")->AddComponent<CheatButton>();
    // The bank carries over between rows: 999999, then 0, then 999999 again, so the last row gains
    // from an empty bank.
    struct Case {
        const char* button;
        int bank;
    } cases[] = {{"GAIN MONEY", 999999}, {"LOSE MONEY", 0}, {"GAIN MONEY", 999999}};
    for (const Case& c : cases) {
        frames(1);
        // The caption contains the current bank, so it is rebuilt for each row; after the second
        // row it ends in "bank: $0".
        std::string caption = std::string(c.button) + "\nbank: $" + std::to_string(gm->getStashMoney());
        ASSERT_TRUE(drew(caption)) << caption;
        eng::GUI::PressButton(caption);
        frames(1);
        EXPECT_EQ(gm->getStashMoney(), c.bank) << c.button;
        // The default of -1 tells a missing key apart from a saved bank of 0.
        EXPECT_EQ(eng::PlayerPrefs::GetInt("Stash", -1), c.bank) << c.button;
    }
}

TEST_F(Overlays, FrameRateReadoutFollowsTheTimeScale) {
    eng::GameObject* o = devtools::AddTool("DebugFps");
    ASSERT_TRUE(o);
    auto* text = o->GetComponent<eng::TextMesh>();
    ASSERT_TRUE(text);
    // Frames advance at 60 a second, and the readout scales with game time: 60 * 0.5 reads 30.0.
    struct Case {
        float scale;
        const char* shown;
    } cases[] = {{1.0f, "60.0FPS"}, {0.5f, "30.0FPS"}};
    for (const Case& c : cases) {
        eng::Time::setTimeScale(c.scale);
        realSeconds(1.1f);  // two readings: the second is all at this scale
        EXPECT_EQ(text->text, c.shown) << c.scale;
    }
    eng::Time::setTimeScale(1);
}

TEST_F(Overlays, SceneJumpStaysOnTheRightEdgeAndResolutionReads) {
    auto* jump = eng::GameObject::Create("jump")->AddComponent<DebugGoTo>();
    jump->rightSide = true;
    auto* reso = eng::GameObject::Create("reso")->AddComponent<DebugReso>();
    // The second width shows that the button follows a resize instead of keeping its first
    // position.
    for (int width : {1280, 800}) {
        eng::Screen::ReportSize(width, 720);
        realSeconds(1.2f);
        EXPECT_FLOAT_EQ(jump->x, static_cast<float>(width) - jump->buttonWidth);
        EXPECT_EQ(reso->reso, std::to_string(width) + "x720");
    }
    // No scene is chosen beforehand, and the jump then stores "title".
    eng::GUI::PressButton("CLICK");
    frames(1);
    EXPECT_EQ(eng::PlayerPrefs::GetString("NextLevel"), "title");
}

TEST_F(Overlays, TestHudBarsAndTheMultiplierShake) {
    auto* hud = eng::GameObject::Create("hud")->AddComponent<GUITester>();
    eng::GameObject* bar = eng::GameObject::Create("health");
    hud->healthBar = bar->transform();
    frames(1);
    int max = gm->getCurrentMaxHP();
    ASSERT_GT(max, 0);
    // The length is 6 times the health fraction plus 0.05, so an empty bar keeps a sliver and half
    // health gives 3.05.
    struct Case {
        int hp;
        float length;
    } cases[] = {{max, 6.05f}, {0, 0.05f}};
    for (const Case& c : cases) {
        gm->currentHitpoints = c.hp;
        frames(1);
        EXPECT_NEAR(bar->transform()->localScale().z, c.length, 1e-4f) << c.hp;
    }
    EXPECT_FLOAT_EQ(hud->barLength(0.5f), 3.05f);
    // The multiplier seen so far follows a rise only.
    float seen = hud->localMoneyMultiplier;
    EXPECT_FLOAT_EQ(seen, gm->getMultiplier());
    // A seen value above the real multiplier stands for a drop, which must leave it untouched.
    hud->localMoneyMultiplier = seen + 1;
    frames(1);
    EXPECT_FLOAT_EQ(hud->localMoneyMultiplier, seen + 1);
}

}  // namespace
