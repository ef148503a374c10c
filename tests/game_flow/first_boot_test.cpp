// The option keys of a fresh install, the options a round start applies, the first-run and
// completion markers, and the hard reset.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "game/FirstBootSettings.h"
#include "game/FirstRunOnly.h"
#include "game/GameCompletion.h"
#include "game/GameManager.h"
#include "presentation/SoundManager.h"
#include "tests/game_flow/flow_fixture.h"

namespace {

using eng::PlayerPrefs;
using flow_test::FlowTest;

using FirstBoot = FlowTest;

TEST_F(FirstBoot, AFreshInstallGetsItsDefaultsAndThePlayersVideoOptionsStay) {
    FirstBootSettings::Apply();
    // Reading with -1 as the default tells a stored 0 from a missing key; the video flags below
    // are read in the same way.
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CompassToggle"), 1);
    for (const char* owned : {"DESERT", "SEDAN", "VAN"}) EXPECT_EQ(PlayerPrefs::GetInt(owned), 1) << owned;
    for (std::string_view flag : FirstBootSettings::kVideoFlags) {
        EXPECT_TRUE(PlayerPrefs::HasKey(flag)) << flag;
        EXPECT_EQ(PlayerPrefs::GetInt(flag, -1), flag == "VideoFX" ? 1 : 0) << flag;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("SetQuality"), 1);
    // The level must reach the engine as well as the store.
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLevel"), "desert");
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 1);

    // The next start keeps what the player chose.
    PlayerPrefs::SetInt("Bloom", 1);
    // Each value set here differs from the default checked above, so a second Apply that wrote
    // over an existing key would show up. Apply may fill in only what is missing.
    PlayerPrefs::SetInt("CompassToggle", 0);
    PlayerPrefs::SetString("CurrentLevel", "winter");
    PlayerPrefs::SetInt("SelectedLevel", 2);
    FirstBootSettings::Apply();
    EXPECT_EQ(PlayerPrefs::GetInt("Bloom"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CompassToggle"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLevel"), "winter");
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevel"), 2);
}

// With the engine's three levels (Low, Medium, High): the first start accepts 0 to 2 and
// defaults to 1; a round start accepts 0 and 1 and puts the top level for anything else.
TEST_F(FirstBoot, QualityRulesAtTheFirstStartAndAtARoundStart) {
    // The expected numbers below hold only for three levels, where the top one is 2.
    ASSERT_EQ(eng::QualitySettings::names().size(), 3u);
    startThroughPreload();
    GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    struct Case {
        int stored;   // -1: missing
        int atFirstStart, atRoundStart;
    } cases[] = {{-1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, 1, 1}, {-3, 1, 1}};
    for (const Case& c : cases) {
        // The pass before leaves a value in the store, so the key is deleted to make the missing
        // case truly missing.
        PlayerPrefs::DeleteKey("SetQuality");
        if (c.stored != -1) PlayerPrefs::SetInt("SetQuality", c.stored);
        FirstBootSettings::Apply();
        EXPECT_EQ(PlayerPrefs::GetInt("SetQuality"), c.atFirstStart) << c.stored;
        EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), c.atFirstStart) << c.stored;
        // Apply has just replaced the stored value with a valid one. The original has to be put
        // back, or the round start would be given 1 where the case says 5.
        PlayerPrefs::DeleteKey("SetQuality");
        if (c.stored != -1) PlayerPrefs::SetInt("SetQuality", c.stored);
        gm->PlayerPreferences();
        // The round start keeps 0 and 1 and turns the rest into the top level. A missing key, 2, 5
        // and -3 all give 2, whereas the first start turns a missing key, 5 and -3 into 1.
        const int round = c.stored == 0 || c.stored == 1 ? c.stored : 2;
        EXPECT_EQ(PlayerPrefs::GetInt("SetQuality"), round) << c.stored;
        EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), round) << c.stored;
    }
}

TEST_F(FirstBoot, ARoundStartAppliesTheCompassAndTheCameraDistance) {
    startThroughPreload();
    GameManager* gm = GameManager::Instance.get();
    // Running on and then off makes the second pass prove that the compass is switched back, not
    // merely left at its starting state.
    for (int compass : {1, 0}) {
        PlayerPrefs::SetInt("CompassToggle", compass);
        // With the key gone, the 56 read below must have been written by PlayerPreferences. In the
        // same way playerCarPopulated is set to true first, so that false afterwards shows a
        // reset.
        PlayerPrefs::DeleteKey("maxCameraDistance");
        gm->playerCarPopulated = true;
        gm->PlayerPreferences();
        EXPECT_EQ(gm->currentCompass, compass == 1);
        EXPECT_EQ(gm->currentCompassDir, compass) << "on: CLOSEST TARGET; off: OFF";
        EXPECT_EQ(PlayerPrefs::GetFloat("maxCameraDistance"), 56.0f);
        EXPECT_FALSE(gm->playerCarPopulated);
    }
}

TEST_F(FirstBoot, FirstRunObjectsShowOnlyBeforeTheFirstResult) {
    startThroughPreload();
    for (bool done : {false, true}) {
        GameManager::Instance->setFirstRunDone(done);
        // Made anew for each value after the flag is set, because the component decides once it
        // has started; the frame gives it the chance to switch its object off.
        eng::GameObject* o = eng::GameObject::Create("Hint");
        o->AddComponent<FirstRunOnly>();
        frames(1);
        EXPECT_EQ(o->activeSelf(), !done) << done;
        eng::Destroy(o);
    }
}

TEST_F(FirstBoot, CompletionMarkers) {
    struct Case {
        bool completed, sawBefore;
        bool objectShown;
        const char* marker;
        bool wasNotCompletedAfter;
    } cases[] = {{false, false, false, "", true},
                 {true, true, true, "*NEW*", true},
                 {true, false, true, "", false}};
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.completed) PlayerPrefs::SetInt("IsGameCompleted", 1);
        if (c.sawBefore) PlayerPrefs::SetInt("WasNotCompleted", 1);
        eng::GameObject* reward = eng::GameObject::Create("Reward");
        reward->AddComponent<IsGameCompleted>();
        // Made switched off, so that the notifier reads its text when it wakes.
        eng::GameObject* label = eng::GameObject::Create("Label");
        label->SetActive(false);
        auto* text = label->AddComponent<eng::TextMesh>();
        // A text that none of the cases expects, so that a blank result shows the notifier cleared
        // it.
        text->text = "old";
        label->AddComponent<GameCompletedNotifier>()->myText = text;
        label->SetActive(true);
        frames(1);
        EXPECT_EQ(text->text, c.marker) << c.completed << c.sawBefore;
        EXPECT_EQ(reward->activeSelf(), c.objectShown) << c.completed << c.sawBefore;
        EXPECT_EQ(PlayerPrefs::HasKey("WasNotCompleted"), c.wasNotCompletedAfter) << c.completed << c.sawBefore;
        eng::Destroy(reward);
        eng::Destroy(label);
        // Lets both destroys finish before the next case creates objects with the same names.
        frames(1);
    }
}

TEST_F(FirstBoot, AHardResetWipesTheStoreAndTheDataFilesAndMakesNewManagers) {
    startThroughPreload();
    // Neither value is what a fresh store gives, 0 for both, so the checks after the reset cannot
    // pass by chance.
    PlayerPrefs::SetInt("Stash", 90000);
    PlayerPrefs::SetInt("Bloom", 1);
    const std::string oldFile = PlayerPrefs::Folder() + "/carInfo.dat";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the reset begins.
    std::ofstream(oldFile) << "old";
    // A handle reads as null once its object is destroyed, which lets the test see that the old
    // manager is gone. The sound manager is meant to survive, so a plain pointer is enough to
    // compare with the later instance.
    const eng::Handle<GameManager> before = GameManager::Instance;
    const SoundManager* sound = SoundManager::Instance.get();
    eng::SceneManager::LoadScene("hardReset");
    ASSERT_TRUE(runUntilScene("language", 240)) << "a reset store has no language chosen";
    EXPECT_EQ(PlayerPrefs::GetInt("Stash"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Bloom", -1), 0) << "the first start's defaults again";
    EXPECT_FALSE(std::filesystem::exists(oldFile));
    EXPECT_EQ(before.get(), nullptr) << "the old round object is gone";
    EXPECT_NE(GameManager::Instance.get(), nullptr);
    EXPECT_EQ(SoundManager::Instance.get(), sound) << "the sound manager stays";
}

}  // namespace
