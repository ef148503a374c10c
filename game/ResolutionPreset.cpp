/*
 * Lowers a large screen's resolution once, then moves on through a delayed call to Onwards.
 */
#include "game/ResolutionPreset.h"

#include <string>

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/render/screen.h"
#include "game/MySceneLoader.h"

REGISTER_COMPONENT(ResolutionPreset) {
    t.op("Onwards", &ResolutionPreset::Onwards);
}

void ResolutionPreset::Start() {
    using eng::Screen;
    // The stored key marks the step as done, so later launches keep their resolution.
    if (!eng::PlayerPrefs::HasKey("ResolutionStep")) {
        eng::PlayerPrefs::SetInt("ResolutionStep", 3);
        int w = Screen::width(), h = Screen::height();
        // Either side over 960 qualifies. A 1920 by 1080 screen keeps its aspect and becomes 960
        // by 540.
        if ((w > 960 || h > 960) && w > 0 && h > 0) {
            float aspect = static_cast<float>(w) / static_cast<float>(h);
            Screen::SetResolution(960, eng::Mathf::RoundToInt(960.0f / aspect), true);
            eng::PlayerPrefs::SetString("CurrentResolution",
                                        std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
        }
    }
    Invoke("Onwards", 5);
}

void ResolutionPreset::Onwards() { MySceneLoader::LoadLevelDirectly("preload"); }
