// The way a player goes from a fresh start into a round, by keys only, through the real menu
// scenes: language, title, map choice (a locked map offered by the pop-up), mode, loading.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "ui/ButtonScriptCS.h"
#include "ui/NaviManager.h"
#include "ui/Tutoriaali.h"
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
        ASSERT_TRUE(runUntilScene("language", 120));
        frames(5);
        press("return");
        ASSERT_TRUE(runUntilScene("title", 60));
        frames(5);
        press("return");
        ASSERT_TRUE(runUntilScene("stageSelect", 60));
        frames(5);
    }
};

TEST_F(MenuWalk, ByKeysALockedMapIsOfferedAndEscapeGoesBack) {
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
    press("escape");
    ASSERT_TRUE(runUntilScene("stageSelect", 60));
    frames(5);
    press("escape");
    ASSERT_TRUE(runUntilScene("title", 60));
}

// The same way into a free ride on "desert" by keys, the mouse, touches and a pad, each
// walk leaving its round by the pause panel's QUIT and starting again from the title in the
// same process. Keys and the pad move the focus and confirm; the mouse and touches hit the
// buttons themselves.
TEST_F(MenuWalk, EveryKindOfInputLeadsIntoAFreeRideRoundAndBack) {
    enum Kind { Keys, Mouse, Touch, Pad };
    bool firstWalk = true;
    for (Kind kind : {Keys, Mouse, Touch, Pad, Keys}) {
        SCOPED_TRACE(kind);
        if (GameManager* gm = GameManager::Instance.get())
            if (gm->isOmegaMan()) gm->ToggleOmegaMan();
        // The pad's names for the menu moves, the keys' otherwise.
        auto move = [&](const char* key) {
            if (kind != Pad) return press(key);
            std::string b = std::string(key) == "return" ? "action1"
                            : std::string(key) == "escape" ? "menu"
                                                           : "dpad" + std::string(key);
            input().padButton(0, b, true);
            frames(1);
            input().padButton(0, b, false);
            frames(6);
        };
        auto choose = [&](const char* object, std::initializer_list<const char*> moves) {
            if (kind == Mouse || kind == Touch) return point(object, kind == Touch);
            for (const char* m : moves) move(m);
            move("return");
        };
        if (firstWalk) {
            eng::PlayerPrefs::DeleteAll();
            eng::SceneManager::LoadScene("preload");
            ASSERT_TRUE(runUntilScene("language", 120));
            frames(5);
            choose("LanguageButton", {});
        }
        firstWalk = false;
        ASSERT_TRUE(runUntilScene("title", 60));
        frames(5);
        choose("Play", {});
        ASSERT_TRUE(runUntilScene("stageSelect", 60));
        frames(5);
        choose("Start", {"down"});
        ASSERT_TRUE(runUntilScene("modeSelect", 120));
        frames(5);
        choose("Practice", {});
        EXPECT_TRUE(GameManager::Instance->isOmegaMan());
        choose("Go", {"down", "down", "down"});
        ASSERT_TRUE(runUntilScene("loading", 120)) << eng::PlayerPrefs::GetString("CurrentLevel");
        ASSERT_TRUE(runUntilScene("desert", 600));
        frames(30);
        EXPECT_TRUE(GameManager::Instance->isGameStarted());
        // The pause panel: RESUME, RETRY, CAMERA, QUIT.
        move("escape");
        ASSERT_TRUE(GameManager::Instance->getPauseStatus());
        frames(30);  // the panel takes no keys while the pause settles
        for (const char* m : {"down", "down", "down", "return"}) kind == Pad ? move(m) : press(m);
        ASSERT_TRUE(runUntilScene("title", 120));
    }
}

// TUTORIAL sits right of PLAY: by keys and by the mouse it leads through "loading" onto the
// training ground, which is no map of the map choice.
TEST_F(MenuWalk, TheTitlesTutorialButtonLoadsTheTrainingGround) {
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "keys");
        if (!mouse) {
            eng::SceneManager::LoadScene("preload");
            ASSERT_TRUE(runUntilScene("language", 120));
            frames(5);
            press("return");
        } else {
            eng::SceneManager::LoadScene("title");
        }
        ASSERT_TRUE(runUntilScene("title", 60));
        frames(5);
        // Showing the title leaves the map the player chose as it was.
        if (!mouse) EXPECT_NE(eng::PlayerPrefs::GetString("CurrentLevel"), "tutorial");
        EXPECT_EQ(text("Tutorial"), "TUTORIAL");
        if (mouse) {
            point("Tutorial", false);
        } else {
            press("right");
            press("return");
        }
        ASSERT_TRUE(runUntilScene("loading", 120));
        EXPECT_EQ(eng::PlayerPrefs::GetString("CurrentLevel"), "tutorial");
        ASSERT_TRUE(runUntilScene("tutorial", 600));
        frames(30);
        EXPECT_TRUE(GameManager::Instance->isGameStarted());
        eng::GameObject* tutorial = eng::GameObject::Find("Tutorial");
        EXPECT_TRUE(tutorial && tutorial->GetComponent<Tutoriaali>());
    }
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

namespace {

// The click guards of a menu button, on the map choice's map button: a click too soon after
// the focus came, a click while the pop-up holds the shop lock, and the trigger click that
// skips the selection guard.
TEST_F(MenuWalk, ClickGuards) {
    reachMapChoice();
    auto* map = eng::GameObject::Find("Map")->GetComponent<ButtonScriptCS>();
    struct Case {
        const char* what;
        bool locked, justSelected, override;
        bool steps;
    } cases[] = {{"a settled click", false, false, false, true},
                 {"a click within 0.05 s of the selection", false, true, false, false},
                 {"a trigger click within 0.05 s", false, true, true, true},
                 {"a click under the pop-up's lock", true, false, false, false},
                 {"a trigger click under the lock", true, false, true, false}};
    for (const Case& c : cases) {
        frames(20);   // the last click is over
        std::string before = eng::PlayerPrefs::GetString("CurrentLevel");
        UpgradeManager::Instance->PopupPhase(c.locked);
        if (c.justSelected) map->Select();
        c.override ? map->OverrideClick(1) : map->Click(1);
        UpgradeManager::Instance->PopupPhase(false);
        EXPECT_EQ(eng::PlayerPrefs::GetString("CurrentLevel") != before, c.steps) << c.what;
    }
}

}  // namespace
