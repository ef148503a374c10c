// A round on the test level through the headless runner, as a player sees it: the HUD's
// texts, pause and resume, a wreck, the game-over panel, confirm, the result panel with its
// texts, and Retry into a new round.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/sim/runner.h"

namespace {

using json = nlohmann::json;

std::vector<json> run(const std::string& scriptText, int frames) {
    const auto script = std::filesystem::temp_directory_path() / ("hud-sim-" + std::to_string(::getpid()) + ".txt");
    const auto prefs = std::filesystem::temp_directory_path() / ("hud-sim-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(prefs);
    std::filesystem::create_directories(prefs);
    std::ofstream(script) << scriptText;
    std::ostringstream out, err;
    const int code = eng::sim::Run({"--scene", "heisttest", "--frames", std::to_string(frames), "--every", "100000",
                                    "--script", script.string(), "--prefs", prefs.string()},
                                   out, err);
    std::filesystem::remove(script);
    std::filesystem::remove_all(prefs);
    EXPECT_EQ(code, 0) << err.str();
    std::vector<json> rows;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) rows.push_back(json::parse(l));
    return rows;
}

// The runner finds only active objects, so an inactive one reads as null.
bool shown(const json& row, const char* key) { return row.contains(key) && row[key] == true; }

bool has(const json& row, const char* key, const std::string& part) {
    return row.contains(key) && row[key].is_string() && row[key].get<std::string>().find(part) != std::string::npos;
}

TEST(HudSim, ARoundToAWreckItsResultsAndRetry) {
    const std::string hud = "HUDMoney:TextMesh.text,HUDTime:TextMesh.text,HUDHitpoints:TextMesh.text,"
                            "HUDHealthCaption:TextMesh.text,HUDWave:TextMesh.text,HUD:GameObject.active";
    const std::vector<json> rows = run(
        "200 print " + hud + "\n"
        "210 key down escape\n211 key up escape\n"
        "220 print GameManager.currentPhase,PauseMenu:GameObject.active,HUD:GameObject.active,"
        "PauseResumeText:TextMesh.text\n"
        "250 key down return\n251 key up return\n"
        "260 print GameManager.isPaused,PauseMenu:GameObject.active,HUD:GameObject.active\n"
        "300 send tag:Player InstaKill\n"
        "500 print GameManager.currentPhase,GameOverPhaseOne:GameObject.active,GameOverTitle:TextMesh.text,"
        "GameOverPrompt:TextMesh.text,ContinueText:TextMesh.text\n"
        "510 key down return\n511 key up return\n"
        "530 print GameManager.currentPhase,GameOverPhaseTwo:GameObject.active,ResultTitle:TextMesh.text,"
        "ResultTitles:TextMesh.text,ResultContent:TextMesh.text,ResultRetry:GameObject.active\n"
        "540 key down return\n541 key up return\n"
        "560 print ResultTotal:TextMesh.text,ResultRetry:GameObject.active,ResultQuit:GameObject.active\n"
        "561 print ResultTotal:TextMesh.text\n"
        "570 key down return\n571 key up return\n"
        "900 print scene,GameManager.currentPhase,GameManager.extraLifeUsed," + hud + "\n",
        901);
    ASSERT_EQ(rows.size(), 9u);
    const json& play = rows[0];
    EXPECT_TRUE(shown(play, "HUD:GameObject.active"));
    EXPECT_TRUE(has(play, "HUDMoney:TextMesh.text", "$0"));
    EXPECT_TRUE(has(play, "HUDTime:TextMesh.text", "00:00.00"));
    EXPECT_TRUE(has(play, "HUDHitpoints:TextMesh.text", "\xE2\x96\xAE"));
    EXPECT_TRUE(has(play, "HUDHealthCaption:TextMesh.text", "/"));
    EXPECT_TRUE(has(play, "HUDWave:TextMesh.text", "WAVE"));

    const json& paused = rows[1];
    EXPECT_EQ(paused["GameManager.currentPhase"], 4) << "Paused";
    EXPECT_TRUE(shown(paused, "PauseMenu:GameObject.active"));
    EXPECT_FALSE(shown(paused, "HUD:GameObject.active"));
    EXPECT_EQ(paused["PauseResumeText:TextMesh.text"], "RESUME");
    const json& resumed = rows[2];
    EXPECT_FALSE(resumed["GameManager.isPaused"].get<bool>());
    EXPECT_FALSE(shown(resumed, "PauseMenu:GameObject.active"));
    EXPECT_TRUE(shown(resumed, "HUD:GameObject.active"));

    const json& over = rows[3];
    EXPECT_EQ(over["GameManager.currentPhase"], 7) << "Lose";
    EXPECT_TRUE(shown(over, "GameOverPhaseOne:GameObject.active"));
    EXPECT_EQ(over["GameOverTitle:TextMesh.text"], "BUSTED");
    EXPECT_EQ(over["GameOverPrompt:TextMesh.text"], "PRESS [SPACE]");
    EXPECT_EQ(over["ContinueText:TextMesh.text"], "WATCH AD\nFOR EXTRA LIFE");

    const json& result = rows[4];
    EXPECT_EQ(result["GameManager.currentPhase"], 8) << "LoseResult";
    EXPECT_TRUE(shown(result, "GameOverPhaseTwo:GameObject.active"));
    EXPECT_EQ(result["ResultTitle:TextMesh.text"], "BUSTED!");
    EXPECT_TRUE(has(result, "ResultTitles:TextMesh.text", "\n"));
    EXPECT_TRUE(has(result, "ResultContent:TextMesh.text", "0/"));
    EXPECT_FALSE(shown(result, "ResultRetry:GameObject.active")) << "hidden while the counter runs";

    const json& settled = rows[5];
    // Once confirmed, the counter stops on the round's total, in blue.
    EXPECT_TRUE(has(settled, "ResultTotal:TextMesh.text", "<color=#35A4C9FF>$"));
    EXPECT_EQ(settled["ResultTotal:TextMesh.text"], rows[6]["ResultTotal:TextMesh.text"]);
    EXPECT_TRUE(shown(settled, "ResultRetry:GameObject.active"));
    EXPECT_TRUE(shown(settled, "ResultQuit:GameObject.active"));

    const json& again = rows[7];
    EXPECT_EQ(again["scene"], "heisttest");
    EXPECT_EQ(again["GameManager.currentPhase"], 1) << "a new round in free ride";
    EXPECT_TRUE(shown(again, "HUD:GameObject.active"));
    EXPECT_TRUE(has(again, "HUDMoney:TextMesh.text", "$0"));
}

}  // namespace
