// A round on the test level through the headless runner, to its result: a robbery, the item
// box taken for a card, the result screen, then the bank, experience and crib level; a
// second run on the same settings folder finds them kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/sim/runner.h"

namespace {

using json = nlohmann::json;

std::vector<json> run(const std::string& scriptText, int frames, const std::string& prefs, const std::string& print) {
    const auto script = std::filesystem::temp_directory_path() / ("results-sim-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << scriptText;
    std::ostringstream out, err;
    const int code = eng::sim::Run({"--scene", "heisttest", "--frames", std::to_string(frames), "--every", "100000",
                                    "--script", script.string(), "--prefs", prefs, "--print", print},
                                   out, err);
    std::filesystem::remove(script);
    EXPECT_EQ(code, 0) << err.str();
    std::vector<json> rows;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) rows.push_back(json::parse(l));
    return rows;
}

TEST(ResultsSim, ARoundBanksItsTotalAndTheProgressIsKeptForTheNextRun) {
    const auto prefs = std::filesystem::temp_directory_path() / ("results-sim-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(prefs);
    std::filesystem::create_directories(prefs);
    const std::string progress =
        "GameManager.stashMoney,GameManager.storedExperience,UpgradeManager.cribLevel,UpgradeManager.cribLevelName";

    // The bags are out a second into the round; the crew boards, is driven to the goal and
    // paid; the item box appears 0.9 s later over the car and deals its card when it drops.
    std::vector<json> first = run("120 place tag:Player at tag:ScoreSpawnpoint#0\n"
                                  "301 place tag:Player at HeistGoal\n"
                                  "540 print UpgradeManager.itemList,ScreenTextSmall(Clone):TextMesh.text,"
                                  "ScreenTextSmall(Clone):TextMesh.isVisible,GUI_Camera:Camera.clearFlags\n"
                                  "560 send GameManager(Clone) Home\n"
                                  "660 send GameManager(Clone) ViewResults\n"
                                  "661 print GameManager.currentPhase,GameManager.thisRoundScore," + progress + "\n",
                                  680, prefs.string(), progress);
    ASSERT_EQ(first.size(), 3u);
    // The dealt card's name shows on the interface camera.
    const json& dealt = first[0];
    const std::string list = dealt["UpgradeManager.itemList"];
    ASSERT_FALSE(list.empty()) << "the box dealt a card";
    const std::string shown = dealt["ScreenTextSmall(Clone):TextMesh.text"];
    EXPECT_EQ(shown.substr(0, shown.find('\n')), list.substr(0, list.find('\n')));
    EXPECT_EQ(dealt["ScreenTextSmall(Clone):TextMesh.isVisible"], true);
    EXPECT_EQ(dealt["GUI_Camera:Camera.clearFlags"], 3) << "the interface camera draws over the round's picture";
    const json& result = first[1];
    EXPECT_EQ(result["GameManager.currentPhase"], 6) << "WinResult";
    const int score = result["GameManager.thisRoundScore"];
    EXPECT_GT(score, 2000);
    EXPECT_EQ(result["GameManager.stashMoney"], score);
    const int xp = static_cast<int>(std::ceil(0.04159f * static_cast<float>(score)));
    EXPECT_EQ(result["GameManager.storedExperience"], xp);
    EXPECT_EQ(result["UpgradeManager.cribLevel"], 2);
    EXPECT_EQ(result["UpgradeManager.cribLevelName"], "CLEANING DAY");

    std::vector<json> second = run("", 30, prefs.string(), progress);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["GameManager.stashMoney"], score);
    EXPECT_EQ(second[0]["GameManager.storedExperience"], xp);
    EXPECT_EQ(second[0]["UpgradeManager.cribLevel"], 2);
    std::filesystem::remove_all(prefs);
}

}  // namespace
