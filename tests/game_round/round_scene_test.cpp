// A round in the real scenes: the app's start-up chain makes the managers, the loading
// scene brings in the test level, whose start begins the round; a retry reloads the level
// and starts again without the loading scene; quitting ends the round for the menus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MySceneLoader.h"
#include "presentation/SoundManager.h"

using namespace eng;
using Phase = GameManager::GamePhase;

namespace {

bool runUntilScene(const std::string& name, int limit) {
    for (int i = 0; i < limit && MySceneLoader::loadedLevelName() != name; ++i) Engine::HeadlessFrames(1);
    return MySceneLoader::loadedLevelName() == name;
}

class RoundScenes : public ::testing::Test {
public:
    void SetUp() override {
        Application::setDataPath(GETAWAY_DATA_DIR);
        data::RegisterDataFolder(GETAWAY_DATA_DIR);
        auto dir = std::filesystem::temp_directory_path() / ("getaway-round-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        PlayerPrefs::SetFolder(dir.string());
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("LanguageChosen", 1);
        SceneManager::LoadScene("preload");
        ASSERT_TRUE(runUntilScene("title", 120));
    }
};

}  // namespace

TEST_F(RoundScenes, LevelStartsARoundAndARetryStartsAnother) {
    GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(SoundManager::Instance);  // the calls into the managers run for real here
    EXPECT_EQ(gm->currentPhase, Phase::Null);

    PlayerPrefs::SetString("CurrentLevel", "testlevel");
    MySceneLoader::LoadLevel("loading");
    ASSERT_TRUE(runUntilScene("testlevel", 600));
    Engine::HeadlessFrames(1);  // the level's first frame starts the round
    EXPECT_TRUE(gm->loadingDone);
    EXPECT_EQ(gm->currentPhase, Phase::Freeride);
    EXPECT_EQ(gm->currentLeaderboardCode, "unknown");

    Engine::HeadlessFrames(10);
    gm->Pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    gm->Pause();
    gm->CarCrash();
    Engine::HeadlessFrames(1);
    EXPECT_EQ(gm->currentPhase, Phase::Lose);

    gm->RetryPressed();
    gm->ForceUnPause();
    MySceneLoader::Reload();
    Engine::HeadlessFrames(1);
    int guard = 0;
    while (gm->currentPhase != Phase::Freeride && ++guard < 120) {
        EXPECT_NE(MySceneLoader::loadedLevelName(), "loading");
        Engine::HeadlessFrames(1);
    }
    EXPECT_EQ(gm->currentPhase, Phase::Freeride);
    EXPECT_FALSE(gm->gameOver);
    EXPECT_EQ(GameManager::Instance.get(), gm);

    gm->ExitMap();
    MySceneLoader::LoadLevel("title");
    ASSERT_TRUE(runUntilScene("title", 120));
    EXPECT_EQ(gm->currentPhase, Phase::Null);
    EXPECT_FALSE(gm->gameStarted);
}
