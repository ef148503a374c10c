// The interface on the screens players have, from 4:3 to the phones' 21:9: every shown label
// of a panel lies inside the screen, no two overlap, and at 960 x 540 a line of text is at
// least 14 pixels high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"
#include "ui/NaviManager.h"

namespace {

using eng::GameObject;
using Phase = GameManager::GamePhase;

// Corners in screen pixels, with x0, y0 the lower ones; line is the height of one line of text,
// not of the whole label.
struct Box {
    std::string name;
    float x0, y0, x1, y1, line;
};

// Walks the tree depth first. An inactive object returns before its children are reached, so a
// hidden group drops out whole, while an empty label is left out but its children are still
// visited.
void collect(eng::Transform* t, const eng::Camera& cam, std::vector<Box>& out) {
    if (!t->gameObject()->activeSelf()) return;
    if (const eng::TextMesh* text = t->gameObject()->GetComponent<eng::TextMesh>(); text && !text->text.empty()) {
        const eng::Bounds b = text->bounds();
        const eng::Vector3 lo = cam.WorldToScreenPoint(b.min()), hi = cam.WorldToScreenPoint(b.max());
        // At least one line, so the division below cannot be by zero. A label 60 pixels high with
        // three lines gives 20 a line.
        const int lines = std::max(1, text->layout().lineCount);
        out.push_back({t->gameObject()->name(), lo.x, lo.y, hi.x, hi.y, (hi.y - lo.y) / static_cast<float>(lines)});
    }
    for (int i = 0; i < t->childCount(); ++i) collect(t->GetChild(i), cam, out);
}

TEST(HudLayout, EveryScreenShape) {
    struct Screen {
        int w, h;
    };
    struct Panel {
        Phase phase;
        bool paused;
        const char* root;
    };
    const Panel panels[] = {{Phase::Chase, false, "HUD"},
                            {Phase::Paused, true, "PauseMenu"},
                            {Phase::Lose, false, "GameOverPhaseOne"},
                            {Phase::LoseResult, false, "GameOverPhaseTwo"}};
    GameManager* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject::Create("GamepadManager")->AddComponent<GamepadManager>();
    GameObject::Create("NaviManager")->AddComponent<NaviManager>();
    GameObject* original = eng::Templates::Get("GUI");
    ASSERT_NE(original, nullptr);
    GameObject* gui = eng::Instantiate(original, original->transform()->position(), eng::Quaternion::identity());
    gui->setName("GUI_Camera");
    const eng::Camera& cam = *gui->GetComponent<eng::Camera>();
    eng::Engine::HeadlessFrames(1);  // the round object starts
    // The corner groups follow a change of screen size.
    for (const Screen s : {Screen{960, 540}, Screen{1024, 768}, Screen{2400, 1080}, Screen{2560, 1080}}) {
        eng::Screen::ReportSize(s.w, s.h);
        for (const Panel& p : panels) {
            // Phase, pause and game over are set together for each panel, because the state left
            // by the panel before would otherwise carry over.
            gm->currentPhase = p.phase;
            gm->isPaused = p.paused;
            gm->gameOver = p.phase == Phase::Lose || p.phase == Phase::LoseResult;
            // Six digits make the money labels wide, which is the harder case for the edges and
            // for their neighbours.
            gm->currentMoney = 123456;
            // The interface gets a few frames to follow the new size and state before its labels
            // are measured.
            eng::Engine::HeadlessFrames(3);
            std::vector<Box> boxes;
            collect(gui->transform()->Find(p.root), cam, boxes);
            const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " " + p.root;
            // With no labels the loops below would check nothing and pass, so a panel that failed
            // to appear has to stop the test here.
            ASSERT_FALSE(boxes.empty()) << where;
            for (size_t i = 0; i < boxes.size(); ++i) {
                const Box& a = boxes[i];
                EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= static_cast<float>(s.w) && a.y1 <= static_cast<float>(s.h))
                    << where << ": " << a.name << " leaves the screen";
                if (s.h == 540) EXPECT_GE(a.line, 14.0f) << where << ": " << a.name;
                // Starting at i + 1 compares each pair once and keeps a label from being compared
                // with itself.
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    const Box& b = boxes[j];
                    // Two boxes are apart when one ends before the other begins on either axis.
                    // Shared edges count as apart: x from 10 to 50 beside x from 50 to 90 passes.
                    const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
                    EXPECT_TRUE(apart) << where << ": " << a.name << " overlaps " << b.name;
                }
            }
        }
    }
}

}  // namespace
