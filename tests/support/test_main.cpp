// Test entry point: quiet logs unless asked, a clean engine and an empty settings store in
// a folder of the test run's own for every test, and the game's data registered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/data/settings.h"

namespace {
class EngineReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        eng::Engine::Reset();
        eng::PlayerPrefs::DeleteAll();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        eng::Engine::Reset();
        eng::Debug::StopCapture();
    }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("GETAWAY_TEST_LOG")) eng::Debug::SetQuiet(true);
    eng::Application::setHeadless(true);
    // Never the player's own store: each test binary gets a folder of its own.
    auto prefs = std::filesystem::temp_directory_path() / ("getaway-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(prefs);
    eng::PlayerPrefs::SetFolder(prefs.string());
    eng::data::RegisterDataFolder(eng::Application::dataPath());
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineReset);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(prefs, ec);
    return result;
}
