// The way a player goes from a fresh start into a round, by keys only, through the real menu
// scenes: language, title, map choice (a locked map offered by the pop-up), mode, loading.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "tests/game_flow/flow_fixture.h"

namespace {

using flow_test::FlowTest;

class MenuWalk : public FlowTest {
public:
    // One press: down for a frame, then a few frames to settle.
    void press(const char* key, int settle = 6) {
        input().key(key, true);
        frames(1);
        input().key(key, false);
        frames(settle);
    }
    static std::string text(const char* object) {
        eng::GameObject* o = eng::GameObject::Find(object);
        eng::TextMesh* t = o ? o->GetComponent<eng::TextMesh>() : nullptr;
        return t ? t->text : "(none)";
    }
    static bool popupOpen() { return eng::GameObject::Find("Popup") != nullptr; }
    void reachMapChoice() {
        eng::SceneManager::LoadScene("preload");
        ASSERT_TRUE(runUntilScene("language", 60));
        frames(5);
        press("return");
        ASSERT_TRUE(runUntilScene("title", 60));
        frames(5);
        press("return");
        ASSERT_TRUE(runUntilScene("stageSelect", 60)) << scene();
        frames(5);
    }
};

TEST_F(MenuWalk, ByKeysFromAFreshStartIntoAFreeRideRoundAndBack) {
    reachMapChoice();
    EXPECT_NE(text("Map").find("ZIRIR'I ZODUVE"), std::string::npos) << text("Map");
    press("right");
    EXPECT_NE(text("Map").find("MISTY FIELDS"), std::string::npos) << text("Map");
    press("down");
    press("return");
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(text("Popup/Question"), "NOT ENOUGH MONEY\nMISTY FIELDS, $232000");
    press("return");   // the confirm does nothing without the money
    EXPECT_TRUE(popupOpen());
    press("escape");   // closes the pop-up, but stays on the map choice
    EXPECT_FALSE(popupOpen());
    frames(5);
    EXPECT_EQ(scene(), "stageSelect");

    press("up");
    press("left");
    EXPECT_NE(text("Map").find("ZIRIR'I ZODUVE"), std::string::npos) << text("Map");
    press("down");
    press("return");
    ASSERT_TRUE(runUntilScene("modeSelect", 120));
    frames(5);
    press("escape");   // back to the map choice, and on again
    ASSERT_TRUE(runUntilScene("stageSelect", 60));
    frames(5);
    press("down");
    press("return");
    ASSERT_TRUE(runUntilScene("modeSelect", 120));
    frames(5);
    press("return");   // practice mode: a free ride
    EXPECT_TRUE(GameManager::Instance->isOmegaMan());
    EXPECT_EQ(text("Practice"), "PRACTICE MODE: ON");
    for (int i = 0; i < 3; ++i) press("down");
    press("return");
    ASSERT_TRUE(runUntilScene("loading", 120));
    ASSERT_TRUE(runUntilScene("desert", 600));
    frames(30);
    EXPECT_TRUE(GameManager::Instance->isGameStarted());
}

TEST_F(MenuWalk, ALockedMapIsBoughtWithEnoughMoney) {
    reachMapChoice();
    GameManager::Instance->stashMoney = 232000;
    press("right");
    press("down");
    press("return");
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(text("Popup/Question"), "CONFIRM PURCHASE?\nMISTY FIELDS, $232000");
    frames(2);
    press("return");
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(GameManager::Instance->getStashMoney(), 0);
    EXPECT_TRUE(UpgradeManager::Instance->isCurrentItemPurchased());
    press("return");   // START on the bought map
    ASSERT_TRUE(runUntilScene("modeSelect", 120));
}

}  // namespace
