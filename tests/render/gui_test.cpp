// The immediate-mode GUI in headless runs: OnGUI runs each frame, and a test can press a
// button by its caption.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"

namespace {

// Counts GUI passes and button clicks in headless frames, then checks that screen and quality
// settings read back as set. A press is requested by caption between frames and reaches the button
// when a later OnGUI draws it, so the caption must match exactly, line break included.
class Panel : public eng::Component {
public:
    int passes = 0, clicks = 0;
    void OnGUI() override {
        ++passes;
        int w = eng::Screen::width() / 4, h = eng::Screen::height() / 4;
        if (eng::GUI::Button({0, 0, static_cast<float>(w), static_cast<float>(h)}, "SHOW\nACHIEVEMENTS")) ++clicks;
        eng::GUI::Label({0, static_cast<float>(h), 200, 20}, "signed in");
    }
};

TEST(Gui, HeadlessPassesRunAndPressedButtonsClickOnce) {
    auto* p = eng::GameObject::Create("Panel")->AddComponent<Panel>();
    eng::Engine::HeadlessFrames(3);
    EXPECT_EQ(p->passes, 3);
    EXPECT_EQ(p->clicks, 0);
    eng::GUI::PressButton("SHOW\nACHIEVEMENTS");
    eng::Engine::HeadlessFrames(2);
    // Two frames ran after the press but it counts once, so a press does not carry over to the
    // next pass.
    EXPECT_EQ(p->clicks, 1);
    EXPECT_EQ(eng::GUI::LastCaptions(), (std::vector<std::string>{"SHOW\nACHIEVEMENTS", "signed in"}));
    p->gameObject()->SetActive(false);
    eng::Engine::HeadlessFrames(1);
    // Three passes and two more make five; the frame run while the object is inactive adds none.
    EXPECT_EQ(p->passes, 5);
}

TEST(Screen, SettingsReadBackHeadless) {
    eng::Screen::SetResolution(960, 432, true);
    EXPECT_EQ(eng::Screen::width(), 960);
    EXPECT_EQ(eng::Screen::height(), 432);
    EXPECT_TRUE(eng::Screen::fullScreen());
    eng::Screen::SetResolution(0, 100, false);   // refused, one line
    EXPECT_EQ(eng::Screen::width(), 960);
    eng::Screen::SetResolution(1280, 720, false);
    const int levels = static_cast<int>(eng::QualitySettings::names().size());
    // Asks below, at both ends of and above the valid range; the outer two must land on the
    // nearest end.
    for (int asked : {-3, 0, levels - 1, levels + 4}) {
        eng::QualitySettings::SetQualityLevel(asked);
        EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), std::clamp(asked, 0, levels - 1));
    }
    eng::QualitySettings::SetQualityLevel(1);
}

}  // namespace
