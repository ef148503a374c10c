// The map choice's turning preview, the menu cameras, and a panel that gives its default
// button the focus each time it is shown.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "presentation/MenuCamera.h"
#include "presentation/TitleCameras.h"
#include "tests/game_flow/flow_fixture.h"
#include "tests/support/scene_json.h"
#include "tests/support/sim_run.h"
#include "tools/mapbuilder/menu_scene_contract.h"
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

// The garage's car has a camera of its own that draws nothing but the turntable and the car,
// and the menu camera draws none of them, so the car view can move while the menu stays put.
TEST_F(MenuPanels, TheGaragesCarIsDrawnByItsOwnCameraAlone) {
    startThroughPreload();
    eng::SceneManager::LoadScene("garage");
    ASSERT_TRUE(runUntilScene("garage", 30));
    frames(3);
    eng::GameObject* carView = eng::GameObject::Find("CarCamera");
    eng::GameObject* turntable = eng::GameObject::Find("Turntable");
    ASSERT_TRUE(carView && turntable);
    const eng::Camera* menu = eng::Camera::main();
    const eng::Camera* car = carView->GetComponent<eng::Camera>();
    ASSERT_TRUE(menu && car && menu != car);
    EXPECT_GT(car->depth, menu->depth) << "drawn over the menu";
    std::vector<eng::Renderer*> parts;
    turntable->GetComponentsInChildren(parts, true);
    ASSERT_GT(parts.size(), 20u) << "the disc, its rim and the display cars";
    for (const eng::Renderer* r : parts) {
        const uint32_t bit = eng::LayerMask::Bit(r->gameObject()->layer());
        EXPECT_TRUE(car->cullingMask & bit) << r->gameObject()->name();
        EXPECT_FALSE(menu->cullingMask & bit) << r->gameObject()->name();
    }
    EXPECT_FALSE(car->cullingMask & eng::LayerMask::Bit(eng::GameObject::Find("Vehicle")->layer())) << "no menu row";
}

// Far off the camera rises to its far height, near it settles at its close one; a confirmed
// level start cuts to the close view in one frame; without a target it stays where it is.
TEST_F(MenuPanels, TheMenuCameraRisesWhenFarAndCutsToTheCloseView) {
    startThroughPreload();
    frames(40);   // past the start framing's hold
    eng::GameObject* car = eng::GameObject::Create("ShownCar");
    car->transform()->setRotation(eng::Quaternion::Euler(0, 30, 0));
    eng::GameObject* view = eng::GameObject::Create("MenuView");
    view->AddComponent<eng::Camera>()->cullingMask = 0;
    auto* cam = view->AddComponent<MenuCamera>();
    cam->target = car->transform();
    frames(1);
    const float startFov = view->GetComponent<eng::Camera>()->fieldOfView;
    struct Case {
        float metres;
        float height;
    } cases[] = {{12, cam->tmpHeight}, {8, cam->cameraHeight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        for (int i = 0; i < 120; ++i) {
            view->transform()->setPosition(car->transform()->position() + eng::Vector3{0, 0, c.metres});
            frames(1);
        }
        EXPECT_NEAR(cam->movingHeight, c.height, 0.01f);
    }
    frames(300);
    const eng::Transform* shown = car->transform();
    const eng::Vector3 framed = view->transform()->position(), side = view->transform()->right() * cam->angle;
    GameManager::Instance->WaitForAnimations(true);
    frames(1);
    const eng::Vector3 close = view->transform()->position();
    EXPECT_TRUE(cam->selectionMade);
    EXPECT_FLOAT_EQ(view->GetComponent<eng::Camera>()->fieldOfView, cam->camFieldOfView);
    EXPECT_NE(startFov, cam->camFieldOfView);
    EXPECT_NEAR(close.y, framed.y - 0.6f, 0.02f);
    const eng::Vector3 expected = shown->position() + shown->forward() * (0.95f * cam->cameraDistance) +
                                  eng::Vector3{0, cam->cameraHeight - 0.6f, 0} + side;
    EXPECT_LT(eng::Vector3::Distance(close, expected), 1e-3f) << "5 % closer along the car's forward axis";
    frames(30);
    EXPECT_EQ(view->transform()->position(), close) << "no easing after the cut";
    GameManager::Instance->WaitForAnimations(false);

    cam->target = {};
    cam->selectionMade = false;
    view->transform()->setPosition({50, 0, 0});
    frames(30);
    EXPECT_EQ(view->transform()->position(), (eng::Vector3{50, 0, 0}));
}

// Through the headless runner on the real menus: the garage's car camera swings round the
// car as the turntable turns it while the menu camera holds still, and START on the map
// choice cuts the preview's camera to its close view.
TEST_F(MenuPanels, TheCarViewsSwingAndCloseInOnTheRealMenus) {
    const std::string car = "CarCamera:Transform.position", place = "Turntable/Place:Transform.position",
                      menu = "Main Camera:Transform.position";
    test::SimRun garage = test::RunSim("200 print " + car + "," + place + "," + menu + "\n440 print " + car + "," + place +
                                           "," + menu + "\n",
                                       {"--scene", "garage", "--frames", "441", "--every", "100000", "--prefs",
                                        eng::PlayerPrefs::Folder(), "--print", "frame"});
    ASSERT_EQ(garage.code, 0) << garage.err;
    ASSERT_GE(garage.rows.size(), 2u) << garage.out;
    const auto& a = garage.rows[0];
    const auto& b = garage.rows[1];
    EXPECT_NEAR(test::Distance(a[car], a[place]), test::Distance(b[car], b[place]), 0.2f) << "one orbit";
    EXPECT_GT(test::Distance(a[car], b[car]), 4.0f) << "four seconds of a turntable at 20 degrees a second";
    EXPECT_EQ(a[menu], b[menu]);

    const std::string fov = "PreviewCamera:Camera.fieldOfView", made = "PreviewCamera:MenuCamera.selectionMade",
                      at = "PreviewCamera:Transform.position";
    test::SimRun stage = test::RunSim("100 print " + fov + "," + made + "\n110 key down down\n111 key up down\n"
                                      "120 key down return\n121 key up return\n123 print " + fov + "," + made + "," + at +
                                          "\n150 print " + at + "\n",
                                      {"--scene", "stageSelect", "--frames", "151", "--every", "100000", "--prefs",
                                       eng::PlayerPrefs::Folder(), "--print", "frame"});
    ASSERT_EQ(stage.code, 0) << stage.err;
    ASSERT_GE(stage.rows.size(), 3u) << stage.out;
    EXPECT_FALSE(stage.rows[0][made].get<bool>());
    EXPECT_NE(stage.rows[0][fov], 47.0);
    EXPECT_TRUE(stage.rows[1][made].get<bool>()) << stage.rows[1].dump();
    EXPECT_EQ(stage.rows[1][fov], 47.0);
    EXPECT_EQ(stage.rows[1][at], stage.rows[2][at]) << "the close view holds while the menu plays out";
}

// Each menu with a contract holds it; a model camera that lost its target is named, and so is
// a menu without a contract.
TEST_F(MenuPanels, TheMenusHoldTheirContract) {
    auto menu = [](const std::string& name) {
        return test::readScene(std::string(GETAWAY_DATA_DIR) + "/scenes/" + name + ".json");
    };
    for (const std::string& name : mapbuilder::MenuScenesWithContract())
        EXPECT_EQ(mapbuilder::CheckMenuScene(name, menu(name)), std::vector<std::string>{}) << name;
    nlohmann::json garage = menu("garage");
    test::objectNamed(garage["objects"], "CarCamera")->at("components")[1].erase("target");
    EXPECT_TRUE(test::mentions(mapbuilder::CheckMenuScene("garage", garage), "MenuCamera.target"));
    EXPECT_FALSE(mapbuilder::CheckMenuScene("title", nlohmann::json::object()).empty());
}

}  // namespace
