// The game started on a named level (scripts/run --scene) enters that level every time, also
// once a language chosen on an earlier run sends the start-up on to the title by itself.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/core/scene.h"
#include "engine/data/settings.h"

namespace {

TEST(StartOnALevel, EntersItOnTheFirstLaunchAndAfterALanguageWasChosen) {
    for (bool chosen : {false, true}) {
        eng::PlayerPrefs::DeleteAll();
        if (chosen) eng::PlayerPrefs::SetInt("LanguageChosen", 1);
        eng::app::Options o;
        o.headless = true;
        o.scene = "testdrive";
        o.frames = 400;
        std::string scene;
        o.afterFrame = [&scene](int) { scene = eng::SceneManager::activeSceneName(); };
        ASSERT_EQ(eng::app::Run(o), 0);
        EXPECT_EQ(scene, "testdrive") << (chosen ? "with a language chosen" : "on the first launch");
    }
}

}  // namespace
