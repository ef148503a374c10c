// The map choice's turning preview, and a panel that gives its default button the focus
// each time it is shown.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "game/GameManager.h"
#include "presentation/TitleCameras.h"
#include "tests/game_flow/flow_fixture.h"
#include "ui/ButtonParent.h"
#include "ui/ButtonScriptCS.h"

namespace {

using flow_test::FlowTest;
using MenuPanels = FlowTest;

// It turns 30 degrees a second; a step of the map (here by the E key, the right trigger's
// stand-in) snaps it back, and while the chosen level starts it stands still a step back.
TEST_F(MenuPanels, TheMapPreviewTurnsSnapsBackAndStepsBackWhileALevelStarts) {
    startThroughPreload();
    eng::SceneManager::LoadScene("stageSelect");
    ASSERT_TRUE(runUntilScene("stageSelect", 30));
    eng::GameObject* preview = eng::GameObject::Find("MapPreviewStand/MapPreview");
    ASSERT_NE(preview, nullptr);
    const eng::Quaternion start = preview->transform()->rotation();
    const eng::Vector3 at = preview->transform()->position();
    frames(30);
    EXPECT_NEAR(eng::Quaternion::Angle(start, preview->transform()->rotation()), 15.0f, 1.0f);

    const std::string before = eng::PlayerPrefs::GetString("CurrentLevel");
    input().key("e", true);
    frames(1);
    input().key("e", false);
    EXPECT_NE(eng::PlayerPrefs::GetString("CurrentLevel"), before) << "the trigger steps the map";
    EXPECT_LT(eng::Quaternion::Angle(start, preview->transform()->rotation()), 0.01f);
    frames(30);
    EXPECT_GT(eng::Quaternion::Angle(start, preview->transform()->rotation()), 10.0f) << "and turns again";

    GameManager::Instance->WaitForAnimations(true);
    frames(10);
    EXPECT_LT(eng::Quaternion::Angle(start, preview->transform()->rotation()), 0.01f);
    EXPECT_NEAR(preview->transform()->position().z, at.z - 0.1f, 1e-4f);
    EXPECT_NEAR(preview->transform()->position().x, at.x, 1e-4f) << "once only, along the world's z";
    GameManager::Instance->WaitForAnimations(false);
}

TEST_F(MenuPanels, AShownPanelFocusesItsDefaultButtonEveryTime) {
    startThroughPreload();
    eng::GameObject* panel = eng::GameObject::Create("Panel");
    panel->SetActive(false);
    auto button = [&](const char* name, float y) {
        eng::GameObject* b = eng::GameObject::Create(name);
        b->transform()->SetParent(panel->transform());
        b->transform()->setLocalPosition({0, y, 0});
        return b->AddComponent<ButtonScriptCS>();
    };
    ButtonScriptCS* first = button("First", 1);
    ButtonScriptCS* second = button("Second", 0);
    panel->AddComponent<ButtonParent>()->defaultButton = first->gameObject();
    for (int shown = 0; shown < 2; ++shown) {
        panel->SetActive(true);
        frames(1);
        EXPECT_TRUE(first->active) << shown;
        EXPECT_FALSE(second->active) << shown;
        // Another button takes the focus before the panel is hidden again.
        first->UnSelect();
        second->Select();
        frames(1);
        panel->SetActive(false);
        frames(1);
    }
}

// The title's backdrop camera stands at one of the town's viewpoints from the first frame;
// the next viewpoint follows the last; without viewpoints it never moves.
TEST_F(MenuPanels, TheTitleBackdropCutsBetweenItsViewpoints) {
    startThroughPreload();
    auto* cuts = eng::GameObject::Find("TitleCamera")->GetComponent<TitleCameras>();
    ASSERT_TRUE(cuts && cuts->kuvakulmat.size() == 3);
    auto at = [&](int view) {
        return eng::Vector3::Distance(cuts->transform()->position(), cuts->kuvakulmat[view]->transform()->position()) <
               1e-3f;
    };
    frames(1);
    EXPECT_TRUE(at(cuts->kamera)) << cuts->kamera;
    for (int from : {0, 1, 2}) {
        cuts->kamera = from;
        cuts->SeuraavaKamera();
        EXPECT_EQ(cuts->kamera, (from + 1) % 3);
        EXPECT_TRUE(at(cuts->kamera));
    }
    const eng::Vector3 still = cuts->transform()->position();
    cuts->kuvakulmat.clear();
    cuts->SeuraavaKamera();
    cuts->RandomKamera();
    EXPECT_EQ(cuts->transform()->position(), still);
}

}  // namespace
