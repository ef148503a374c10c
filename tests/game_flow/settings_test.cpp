// The options screen: each option button changes its stored value and its label, and the
// values hold over a restart of the game.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"
#include "tests/game_flow/flow_fixture.h"

namespace {

using flow_test::FlowTest;

std::string label(const char* object) {
    eng::GameObject* o = eng::GameObject::Find(object);
    eng::TextMesh* t = o ? o->GetComponent<eng::TextMesh>() : nullptr;
    return t ? t->text : "(none)";
}

void click(const char* object) {
    eng::GameObject* o = eng::GameObject::Find(object);
    ASSERT_TRUE(o) << object;
    o->SendMessage("Click", 1);
}

TEST_F(FlowTest, OptionsChangeTheirLabelsAndHoldOverARestart) {
    startThroughPreload();
    frames(5);
    for (int i = 0; i < 2; ++i) {   // SETTINGS is the third button of the title
        input().key("down", true);
        frames(1);
        input().key("down", false);
        frames(5);
    }
    input().key("return", true);
    frames(1);
    input().key("return", false);
    ASSERT_TRUE(runUntilScene("settings", 60));
    frames(5);
    EXPECT_EQ(label("FPS"), "FPS: 60");   // the first start's frame rate

    // Flags flip; the frame rate goes from 60 to 30; the effects volume steps up from 4.
    struct Case {
        const char* button;
        const char* key;
        const char* label;   // the flag's label before ": ON" or ": OFF"; null for the others
        int stored = 0;
    } cases[] = {{"FPS", "FPS", nullptr, 30},   {"Vignette", "Vignette", "VIGNETTE"},
                 {"VideoFX", "VideoFX", "VHS FX"}, {"Bloom", "Bloom", "BLOOM"},
                 {"Effects", "SfxVolStep", nullptr, 5}};
    for (Case& c : cases) {
        if (c.label) c.stored = eng::PlayerPrefs::GetInt(c.key, 0) > 0 ? 0 : 1;
        click(c.button);
        frames(20);   // past the click's 0.25 s
        EXPECT_EQ(eng::PlayerPrefs::GetInt(c.key, -1), c.stored) << c.button;
        if (c.label) EXPECT_EQ(label(c.button), std::string(c.label) + (c.stored ? ": ON" : ": OFF"));
    }

    // A restart: the store is written as the app quits, then read again from its file.
    eng::PlayerPrefs::Save();
    const std::string folder = eng::PlayerPrefs::Folder();
    eng::PlayerPrefs::SetFolder(folder + "-elsewhere");
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("SfxVolStep"));
    eng::PlayerPrefs::SetFolder(folder);
    std::filesystem::remove_all(folder + "-elsewhere");
    for (const Case& c : cases) EXPECT_EQ(eng::PlayerPrefs::GetInt(c.key, -1), c.stored) << c.button;
    eng::SceneManager::LoadScene("settings");
    frames(5);
    EXPECT_EQ(label("FPS"), "FPS: 30");
    EXPECT_EQ(label("Vignette"), cases[1].stored ? "VIGNETTE: ON" : "VIGNETTE: OFF");
}

}  // namespace
