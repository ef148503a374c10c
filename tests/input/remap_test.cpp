// The remapping screen walked through with keys and a pad.
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/render/text_mesh.h"
#include "game/MyTimer.h"
#include "input/RemapControl.h"
#include "tests/input/input_fixture.h"

namespace {

using eng::GamepadButton;
using eng::Gamepads;
using input::Binding;
using Kontrollit::RemapControl;
using test::InputTest;

// Puts a timer, a pad in slot 0 and a manager in place before any remapping screen opens. The
// tests then read the outcome in three places: the screen's edited set, the manager's live set and
// the stored settings.
class RemapTest : public InputTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it wipes the stored settings, so that no bindings
        // saved by an earlier test are loaded.
        InputTest::SetUp();
        eng::GameObject::Create("Timer")->AddComponent<MyTimer>();
        ASSERT_NE(Gamepads::ConnectVirtual(0), nullptr);
        manager = makeManager();
    }

    RemapControl* openScreen() {
        eng::GameObject* go = eng::GameObject::Create("Remap");
        // The object stays inactive until both text fields are set, so that the screen starts up
        // with them in place. The frame afterwards lets it write its first prompt.
        go->SetActive(false);
        auto* screen = go->AddComponent<RemapControl>();
        screen->ohje = eng::GameObject::Create("Ohje")->AddComponent<eng::TextMesh>();
        screen->ohjeBindings = eng::GameObject::Create("OhjeBindings")->AddComponent<eng::TextMesh>();
        go->SetActive(true);
        frame();
        return screen;
    }

    // Holds the button for one frame. The release is seen by the next frame that runs, so two
    // calls in a row count as two presses.
    static void pressPad(GamepadButton b) {
        ASSERT_TRUE(Gamepads::SetVirtualButton(0, b, true));
        frame();
        ASSERT_TRUE(Gamepads::SetVirtualButton(0, b, false));
    }

    // Actions are numbered in the order the screen walks them: 0 Steer Left, 1 Steer Right, 2
    // Brake/Reverse, 3 Turbo, 4 Power Steer.
    static std::vector<Binding> bindings(const input::PlayerActionSet& set, int action) {
        return set.actions()[action]->bindings();
    }

    GamepadManager* manager = nullptr;
};

TEST_F(RemapTest, WalksTheActionsRefusesADuplicateAndSaves) {
    RemapControl* screen = openScreen();
    EXPECT_EQ(screen->ohje->text, "<color=#444444FF>Press button for</color>\nSTEER LEFT");
    EXPECT_EQ(screen->ohjeBindings->text, "Left Stick Left");

    tap("a");   // already Steer Left's first binding: refused, the notice runs, still listening
    EXPECT_EQ(screen->indeksi, 0);
    EXPECT_GT(MyTimer::Instance->getTime(), 0.8f);
    tap("j");   // takes the place of the second binding
    EXPECT_EQ(screen->indeksi, 1);
    EXPECT_EQ(bindings(*screen->remapped, 0), (std::vector<Binding>{Binding::Key(eng::KeyCode::A),
                                                                    Binding::Key(eng::KeyCode::J)}));

    pressPad(GamepadButton::RightBumper);   // Steer Right
    tap("escape");                          // Brake/Reverse stays as it was
    pressPad(GamepadButton::Action3);       // Turbo: the pad button Power Steer also has
    // J, the bumper, Escape and Action3 have each moved the screen on by one, from 0 to 4. Sharing
    // Action3 with another action is accepted; only a repeat within the same action was refused.
    EXPECT_EQ(screen->indeksi, 4);
    EXPECT_FALSE(screen->valmis);
    tap("escape");                          // Power Steer, the last one
    EXPECT_TRUE(screen->valmis);
    EXPECT_EQ(screen->ohje->text, "Calibration done!");

    // Saved before the frame, because the screen and its edited set go away when that frame runs.
    std::string edited = screen->remapped->Save();
    frame();   // the next frame leaves for the settings (the screen goes), handing the bindings over
    EXPECT_EQ(eng::PlayerPrefs::GetString("NextLevel"), "settings");
    const auto& live = *manager->kontrollerit[0];
    EXPECT_EQ(live.Save(), edited);
    EXPECT_EQ(eng::PlayerPrefs::GetString("Bindings"), live.Save());
    EXPECT_EQ(bindings(live, 1)[1], Binding::Pad(GamepadButton::RightBumper));
    // Escape kept the left trigger here, while the actions on either side took their new buttons.
    EXPECT_EQ(bindings(live, 2)[1], Binding::Axis(eng::GamepadAxis::LeftTrigger, 1));
    EXPECT_EQ(bindings(live, 3)[1], Binding::Pad(GamepadButton::Action3));
    EXPECT_EQ(bindings(live, 4)[1], Binding::Pad(GamepadButton::Action3));
}

TEST_F(RemapTest, KeyboardButtonReplacesTheFirstBindingAndEscapeIsNeverBound) {
    // With this setting at 0 the screen edits the first binding, the keyboard one; the test above
    // leaves it unset and edits the second.
    eng::PlayerPrefs::SetInt("bindingsKanava", 0);
    RemapControl* screen = openScreen();
    tap("k");
    // K has settled action 0, so four Escapes cover actions 1 to 4. No frame runs after the last
    // one, so the screen is still there to be read and reset below.
    for (int i = 1; i < 5; ++i) tap("escape");
    EXPECT_TRUE(screen->valmis);
    auto defaults = Kontrollit::PlayerActions::CreateWithDefaultBindings();
    for (int a = 0; a < 5; ++a) {
        SCOPED_TRACE(a);
        auto expected = bindings(*defaults, a);
        if (a == 0) expected[0] = Binding::Key(eng::KeyCode::K);
        EXPECT_EQ(bindings(*screen->remapped, a), expected);
    }

    // The reset reaches the stored string and the manager's live set at once, without waiting for
    // the screen to close.
    screen->ResetBindings();
    EXPECT_EQ(eng::PlayerPrefs::GetString("Bindings"), defaults->Save());
    EXPECT_EQ(manager->kontrollerit[0]->Save(), defaults->Save());
}

// The shipped screen: its file loads cleanly and Escape through every action leaves.
TEST_F(InputTest, RemapSceneLoadsAndLeavesAfterTheLastAction) {
    eng::Application::setDataPath(GETAWAY_DATA_DIR);
    eng::data::RegisterDataFolder(GETAWAY_DATA_DIR);
    // Capture starts before the load, so that a line logged while loading or in the first two
    // frames fails the test.
    eng::Debug::StartCapture();
    eng::SceneManager::LoadScene("remap");
    frame(2);
    for (const auto& line : eng::Debug::Captured()) ADD_FAILURE() << line.text;
    eng::GameObject* ohje = eng::GameObject::Find("Ohje");
    ASSERT_NE(ohje, nullptr);
    EXPECT_EQ(ohje->GetComponent<eng::TextMesh>()->text, "<color=#444444FF>Press button for</color>\nSTEER LEFT");
    // One Escape for each of the five actions; the extra frame below is the one in which the
    // finished screen leaves.
    for (int i = 0; i < 5; ++i) tap("escape");
    frame();
    EXPECT_EQ(eng::PlayerPrefs::GetString("NextLevel"), "settings");
    // Nothing was rebound, so the bindings stored on leaving must equal the defaults.
    EXPECT_EQ(eng::PlayerPrefs::GetString("Bindings"), Kontrollit::PlayerActions::CreateWithDefaultBindings()->Save());
}

}  // namespace
