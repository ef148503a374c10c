/*
 * Checks how scenes follow one another from start-up to the title, and what PlayerPrefs must hold
 * for each turn taken. LoadLevel stores the wanted name in "NextLevel" and goes through
 * "blankLoader", which reads it back. The start-up chain runs from "resolutionPreset" over
 * "preload" to "title", with "language" in between until a choice is stored. Tests that replay a
 * launch for several table rows call Engine::Reset first, so that no manager from the row before
 * is still alive.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"
#include "tests/game_flow/flow_fixture.h"
#include "ui/ChallengeManager.h"
#include "ui/NaviManager.h"

namespace {

using flow_test::FlowTest;

// The name is stored at once, but the scene changes a frame at a time: first the blank scene, then
// the wanted one.
TEST_F(FlowTest, LoadLevelHopsThroughTheBlankScene) {
    MySceneLoader::LoadLevel("commercialBreak");  // from a scene with no transition or blackout objects
    EXPECT_EQ(eng::PlayerPrefs::GetString("NextLevel"), "commercialBreak");
    frames(1);
    EXPECT_EQ(scene(), "blankLoader");
    frames(1);
    EXPECT_EQ(scene(), "commercialBreak");
}

// A stored name that matches no scene must not strand the player in the blank scene; a path such
// as "../title" is no scene name either.
TEST_F(FlowTest, BlankSceneFallsBackToTitle) {
    const char* stored[] = {"", "x", "nosuchscene", "../title"};
    for (const char* name : stored) {
        eng::PlayerPrefs::SetString("NextLevel", name);
        eng::SceneManager::LoadScene("blankLoader");
        EXPECT_TRUE(runUntilScene("title", 3)) << "NextLevel \"" << name << "\"";
        // Leaves the title between rows. Otherwise the next row would start in the very scene it
        // waits for and could pass without any fallback.
        eng::SceneManager::LoadScene("resolutionPreset");
        frames(1);
    }
}

TEST_F(FlowTest, StartUpChainReachesTitleWithTheManagers) {
    eng::SceneManager::LoadScene("resolutionPreset");
    frames(1);
    EXPECT_EQ(scene(), "resolutionPreset");
    // The first screen stays for about 5 s of real time, so at 4.9 s it must still be there.
    realSeconds(4.9f);
    EXPECT_EQ(scene(), "resolutionPreset");
    // Set while the first screen is still up, since "preload" would otherwise lead to the language
    // choice and the chain would not reach the title without a key.
    eng::PlayerPrefs::SetInt("LanguageChosen", 1);
    ASSERT_TRUE(runUntilScene("title", 120));
    EXPECT_TRUE(GameManager::Instance);
    EXPECT_TRUE(SoundManager::Instance);
    EXPECT_TRUE(ChallengeManager::Instance);
    EXPECT_TRUE(NaviManager::Instance);
    EXPECT_TRUE(UpgradeManager::Instance);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Preloader"), 0);
}

// The ten idle frames show that the language scene does not move on by itself. Confirming stores
// "LanguageChosen", the key that lets later starts skip this scene.
TEST_F(FlowTest, FirstLaunchWaitsForTheLanguageChoice) {
    eng::SceneManager::LoadScene("preload");
    ASSERT_TRUE(runUntilScene("language", 120));
    frames(10);
    EXPECT_EQ(scene(), "language");
    input().key("return", true);
    frames(1);
    input().key("return", false);
    ASSERT_TRUE(runUntilScene("title", 5));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("LanguageChosen"), 1);
}

// Each step of the arrows shows the next language's own picture and name, wrapping from the
// last language to the first and back.
TEST_F(FlowTest, TheLanguageChoiceShowsEachLanguagesPicture) {
    eng::SceneManager::LoadScene("preload");
    ASSERT_TRUE(runUntilScene("language", 120));
    eng::GameObject* picture = eng::GameObject::Find("LanguageButton/Picture");
    ASSERT_TRUE(picture);
    auto* shown = picture->GetComponent<eng::Renderer>();
    auto* name = eng::GameObject::Find("LanguageButton")->GetComponent<eng::TextMesh>();
    // Reads the material anew on each call, because a step may change the material or only its
    // texture. A missing material or texture gives "(none)", so the comparison fails with a
    // readable text instead of a crash.
    auto texture = [&] {
        eng::TexturePtr t = shown->sharedMaterial() ? shown->sharedMaterial()->GetTexture("_MainTex") : nullptr;
        return t ? t->name() : std::string("(none)");
    };
    EXPECT_EQ(texture(), "languagePicture0");
    struct Step {
        const char* key;
        int language;
        const char* name;
    } steps[] = {{"right", 1, "FRANÇAIS"}, {"right", 2, "ESPAÑOL"}, {"right", 3, "DEUTSCH"}, {"right", 4, "ITALIANO"},
                 {"right", 5, "PORTUGUÊS"}, {"right", 6, "SUOMI"}, {"right", 0, "ENGLISH"}, {"left", 6, "SUOMI"}};
    // Seven languages, 0 to 6: the seventh step right goes from 6 back to 0, and one step left
    // returns to 6. The stored "Language" must agree with the picture and the name after each
    // step.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        input().key(s.key, true);
        frames(1);
        input().key(s.key, false);
        frames(20);
        EXPECT_EQ(texture(), "languagePicture" + std::to_string(s.language));
        EXPECT_EQ(name->text, s.name);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("Language"), s.language);
    }
}

// Goes through "preload" a second time with the managers alive. The equal pointers show that the
// first ones stayed in charge, and the counts show that no second copy was left beside them.
// UpgradeManager is only counted, so its object may be a new one.
TEST_F(FlowTest, PreloadMakesEachManagerOnce) {
    startThroughPreload();
    GameManager* gm = GameManager::Instance.get();
    SoundManager* sm = SoundManager::Instance.get();
    MySceneLoader::LoadLevel("preload");
    ASSERT_TRUE(runUntilScene("title"));
    EXPECT_EQ(GameManager::Instance.get(), gm);
    EXPECT_EQ(SoundManager::Instance.get(), sm);
    EXPECT_EQ(eng::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<UpgradeManager>().size(), 1u);
}

// A title without a GameManager sends the player back to be set up again, at most twice in a row.
// Counts 0 and 1 go up by one and leave for "blankLoader"; from 2 on the title gives up, logs the
// error once, sets the count to 0 and stays. Without that limit a failing start would loop for
// ever.
TEST_F(FlowTest, PreloaderCountsRecoveryAttempts) {
    struct Case {
        int storedCount;
        int countAfter;
        bool backToPreload;
    } cases[] = {{0, 1, true}, {1, 2, true}, {2, 0, false}, {5, 0, false}};
    for (const Case& c : cases) {
        eng::Engine::Reset();
        eng::PlayerPrefs::SetInt("Preloader", c.storedCount);
        // Capturing starts before the scene loads, so that a message from its first frame is
        // counted.
        eng::Debug::StartCapture();
        eng::SceneManager::LoadScene("title");
        frames(1);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("Preloader"), c.countAfter) << c.storedCount;
        EXPECT_EQ(eng::Debug::CountCaptured("ERROR: GameManager not found"), c.backToPreload ? 0 : 1);
        frames(1);
        EXPECT_EQ(scene(), c.backToPreload ? "blankLoader" : "title") << c.storedCount;
        eng::Debug::StopCapture();
    }
}

// Where the size is changed, the width becomes 960 and the height keeps the screen's shape: 960 *
// 1280 / 720 = 1706.67, rounded to 1707. The 800x480 screen is left alone although the 720 wide
// one is scaled up, so width alone does not decide. "ResolutionStep" ends at 3 in each row, even
// when the size stays.
TEST_F(FlowTest, ResolutionStepOnFirstLaunch) {
    struct Case {
        int width, height;
        int widthAfter, heightAfter;
        const char* stored;
    } cases[] = {{1280, 720, 960, 540, "960x540"}, {800, 480, 800, 480, ""}, {720, 1280, 960, 1707, "960x1707"}};
    for (const Case& c : cases) {
        eng::Engine::Reset();
        eng::PlayerPrefs::DeleteAll();
        eng::Screen::ReportSize(c.width, c.height);
        eng::SceneManager::LoadScene("resolutionPreset");
        frames(2);
        EXPECT_EQ(eng::Screen::width(), c.widthAfter);
        EXPECT_EQ(eng::Screen::height(), c.heightAfter);
        EXPECT_EQ(eng::PlayerPrefs::GetInt("ResolutionStep"), 3);
        EXPECT_EQ(eng::PlayerPrefs::GetString("CurrentResolution"), c.stored);
        realSeconds(5.0f);
        EXPECT_TRUE(runUntilScene("preload", 3)) << c.width << "x" << c.height;
    }
}

// A stored step means that the size was settled at an earlier start. The 1920 wide screen must
// then stay as it is, and the player's step 1 must not be replaced by 3.
TEST_F(FlowTest, ResolutionStepOnlyOnce) {
    eng::PlayerPrefs::SetInt("ResolutionStep", 1);
    eng::Screen::ReportSize(1920, 1080);
    eng::SceneManager::LoadScene("resolutionPreset");
    frames(2);
    EXPECT_EQ(eng::Screen::width(), 1920);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("ResolutionStep"), 1);
}

}  // namespace
