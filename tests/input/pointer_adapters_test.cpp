// The pointer's visibility, the things a held mouse button hides, the keyboard notice and
// the photo mode's guide.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "input/ControlLabels.h"
#include "input/PointerVisibility.h"
#include "tests/input/input_fixture.h"

namespace {

using test::InputTest;

// Samples come once a second: a jitter of 30 pixels leaves the pointer hidden, a move of 41
// shows it until the first sample more than a second after the move.
TEST_F(InputTest, ThePointerShowsOnlyAfterARealMove) {
    makeManager();
    script().mouseMove(100, 100);
    frame();
    eng::GameObject::Create("Cursor")->AddComponent<MouseCursor>();
    frame();
    EXPECT_FALSE(eng::Cursor::visible());
    struct Step {
        float moveBy;
        bool visibleAfter;
    } steps[] = {{30, false}, {-30, false}, {41, true}, {0, true}, {0, false}, {0, false}};
    float x = 100;
    for (const Step& s : steps) {
        x += s.moveBy;
        script().mouseMove(x, 100);
        frame(60);   // one sample
        EXPECT_EQ(eng::Cursor::visible(), s.visibleAfter) << s.moveBy;
    }
}

TEST_F(InputTest, AHeldMouseButtonHidesByTheNumberOfPads) {
    struct Case {
        int pads;
        bool single, multi;   // hidden while held: MouseHide, MouseHideMulti
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, false}};
    for (const Case& c : cases) {
        eng::Engine::Reset();
        for (int p = 0; p < c.pads; ++p) ASSERT_NE(eng::Gamepads::ConnectVirtual(p), nullptr);
        makeManager();
        auto make = [](auto* hide) {
            auto* r = hide->gameObject()->template AddComponent<eng::MeshRenderer>();
            hide->rendi = r;
            return r;
        };
        auto* single = eng::GameObject::Create("Single")->AddComponent<MouseHide>();
        auto* multi = eng::GameObject::Create("Multi")->AddComponent<MouseHideMulti>();
        eng::Renderer* singleR = make(single);
        eng::Renderer* multiR = make(multi);
        frame();
        ASSERT_TRUE(script().mouseButton(0, true));
        frame(2);
        EXPECT_EQ(!singleR->enabled(), c.single) << c.pads;
        EXPECT_EQ(!multiR->enabled(), c.multi) << c.pads;
        ASSERT_TRUE(script().mouseButton(0, false));
        frame(2);
        EXPECT_TRUE(singleR->enabled() && multiR->enabled()) << "shown again on release, " << c.pads;
    }
}

// With exactly one pad, a driving key in a round shows the notice for 0.8 s of game time;
// with no pad or two it never shows, and it is wiped outside a round.
TEST_F(InputTest, TheKeyboardNoticeWhileOnePadDrives) {
    struct Case {
        int pads;
        bool started;
        bool shown;
    } cases[] = {{1, true, true}, {0, true, false}, {2, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        eng::Engine::Reset();
        for (int p = 0; p < c.pads; ++p) ASSERT_NE(eng::Gamepads::ConnectVirtual(p), nullptr);
        makeManager();
        auto* gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->gameStarted = c.started;
        eng::GameObject* o = eng::GameObject::Create("Notice");
        auto* text = o->AddComponent<eng::TextMesh>();
        auto* info = o->AddComponent<KeyboardInfo>();
        info->myText = text;
        info->myRend = o->AddComponent<eng::MeshRenderer>();
        frame();
        tap("w");
        frame();
        EXPECT_EQ(info->myRend->enabled(), c.shown) << c.pads << c.started;
        if (!c.shown) continue;
        EXPECT_EQ(text->text, "Keyboard control disabled\nbecause of gamepad");
        frame(60);
        EXPECT_FALSE(info->myRend->enabled()) << "wiped after 0.8 s";
        EXPECT_EQ(text->text, "");
    }
}

// The guide names the photo camera's own keys and pad controls, the face buttons by the
// attached pad's glyphs; the TAKE PHOTO row is empty (no photo is written in play).
TEST_F(InputTest, ThePhotoGuideNamesThePhotoControls) {
    struct Case {
        const char* pad;   // null: no pad attached
        std::string exit, guide;
    } cases[] = {
        {nullptr, "ESCAPE / ACTION2", "BACKSPACE / ACTION4"},
        {"Xbox Wireless Controller", "ESCAPE / <color=#FF3300FF>(B)</color>",
         "BACKSPACE / <color=#FF9900FF>(Y)</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad ? c.pad : "keyboard");
        eng::Engine::Reset();
        if (c.pad) ASSERT_NE(eng::Gamepads::ConnectVirtual(0, c.pad, eng::GamepadKind::Xbox), nullptr);
        makeManager();
        frame();
        const auto rows = BindNamesPhotoMode::Rows();
        const std::array<std::string, 9> expected = {"W / LSTICK UP", "S / LSTICK DOWN", "A / LSTICK LEFT",
                                                     "D / LSTICK RIGHT", "E / RTRIGGER", "Q / LTRIGGER", "",
                                                     c.exit, c.guide};
        EXPECT_EQ(rows, expected);
        for (const std::string& row : rows) EXPECT_EQ(row.find("N/A"), std::string::npos) << row;
    }
    eng::GameObject* o = eng::GameObject::Create("Guide");
    auto* text = o->AddComponent<eng::TextMesh>();
    auto* guide = o->AddComponent<BindNamesPhotoMode>();
    guide->myType = 4;
    frame(2);
    EXPECT_EQ(text->text, "<color=#FF9900>MOVE UP</color>\nE / RTRIGGER");
    guide->myType = 6;
    frame(1);
    EXPECT_EQ(text->text, "");
}

}  // namespace
