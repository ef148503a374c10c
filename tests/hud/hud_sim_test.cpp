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

std::vector<json> run(const std::string& scriptText, int frames, const std::string& scene = "heisttest") {
    const auto script = std::filesystem::temp_directory_path() / ("hud-sim-" + std::to_string(::getpid()) + ".txt");
    const auto prefs = std::filesystem::temp_directory_path() / ("hud-sim-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(prefs);
    std::filesystem::create_directories(prefs);
    std::ofstream(script) << scriptText;
    std::ostringstream out, err;
    const int code = eng::sim::Run({"--scene", scene, "--frames", std::to_string(frames), "--every", "100000",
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
                            "HUDHealthCaption:TextMesh.text,HUDWave:TextMesh.text,HUDTickerText:TextMesh.text,"
                            "HUD:GameObject.active";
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
        "ResultTitles:TextMesh.text,ResultContent:TextMesh.text,ResultRetryText:GameObject.active\n"
        "540 key down return\n541 key up return\n"
        "560 print ResultTotal:TextMesh.text,ResultRetryText:TextMesh.text,ResultQuit:GameObject.active\n"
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
    EXPECT_EQ(play["HUDTickerText:TextMesh.text"], "SHOTGUN BLAST FIRED AT HONEST HANK'S STORE");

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
    EXPECT_FALSE(shown(result, "ResultRetryText:GameObject.active")) << "hidden while the counter runs";

    const json& settled = rows[5];
    // Once confirmed, the counter stops on the round's total, in blue.
    EXPECT_TRUE(has(settled, "ResultTotal:TextMesh.text", "<color=#35A4C9FF>$"));
    EXPECT_EQ(settled["ResultTotal:TextMesh.text"], rows[6]["ResultTotal:TextMesh.text"]);
    EXPECT_EQ(settled["ResultRetryText:TextMesh.text"], "RETRY");
    EXPECT_TRUE(shown(settled, "ResultQuit:GameObject.active"));

    const json& again = rows[7];
    EXPECT_EQ(again["scene"], "heisttest");
    EXPECT_EQ(again["GameManager.currentPhase"], 1) << "a new round in free ride";
    EXPECT_TRUE(shown(again, "HUD:GameObject.active"));
    EXPECT_TRUE(has(again, "HUDMoney:TextMesh.text", "$0"));
}

}  // namespace

namespace {

// The continue offer on the game-over panel: the rewarded video plays its count-down, the
// continue panel waits for a key, and the round goes on with a new car; a second wreck in the
// same round offers no second continue.
TEST(HudSim, TheRewardedVideoContinuesALostRoundOnce) {
    const std::vector<json> rows = run(
        "300 send tag:Player InstaKill\n"
        "500 send ContinueButton Click\n"
        "690 print GameManager.currentPhase,ContinuePhase:GameObject.active,ContinuePrompt:TextMesh.text,"
        "GameOverPhaseOne:GameObject.active\n"
        "720 key down return\n721 key up return\n"
        "760 print GameManager.currentPhase,HUD:GameObject.active,ContinuePhase:GameObject.active\n"
        "800 send tag:Player InstaKill\n"
        "1000 print GameManager.currentPhase,GameOverPhaseOne:GameObject.active,ContinueText:TextMesh.text\n",
        1001);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(shown(rows[0], "ContinuePhase:GameObject.active")) << rows[0].dump();
    EXPECT_FALSE(shown(rows[0], "GameOverPhaseOne:GameObject.active"));
    // The prompt cycles the palette's colours round its own text.
    const std::string prompt = rows[0]["ContinuePrompt:TextMesh.text"];
    EXPECT_EQ(prompt.rfind("<color=#", 0), 0u) << prompt;
    EXPECT_NE(prompt.find(">PRESS ANY BUTTON TO CONTINUE</color>"), std::string::npos) << prompt;
    const int phase = rows[1]["GameManager.currentPhase"];
    EXPECT_TRUE(phase == 1 || phase == 2) << "the round goes on: " << rows[1].dump();
    EXPECT_TRUE(shown(rows[1], "HUD:GameObject.active"));
    EXPECT_FALSE(shown(rows[1], "ContinuePhase:GameObject.active"));
    EXPECT_EQ(rows[2]["GameManager.currentPhase"], 7) << "lost again";
    EXPECT_TRUE(shown(rows[2], "GameOverPhaseOne:GameObject.active"));
    EXPECT_EQ(rows[2]["ContinueText:TextMesh.text"], "") << "one continue a round";
}

// The garage's screens carry texts that each show one stored or live value.
TEST(HudSim, TheGarageScreensShowTheirValueTexts) {
    struct Screen {
        const char* scene;
        const char* label;
        const char* expected;
    } screens[] = {
        {"crib", "Experience", "XP: $0"},
        {"garage", "Specs", "HITPOINTS:"},
        {"garage", "Player2", "PLAYER2: "},
        {"records", "Journey", ""},
        {"deck", "Title", "PERK DECK"},
    };
    for (const Screen& s : screens) {
        const std::string key = std::string(s.label) + ":TextMesh.text";
        const std::vector<json> rows = run("120 print " + key + "\n", 121, s.scene);
        ASSERT_FALSE(rows.empty()) << s.scene;
        EXPECT_TRUE(has(rows.front(), key.c_str(), s.expected)) << s.scene << " " << rows.front().dump();
    }
}

// The first game-over panel's PHOTO (a click at 1280 x 720: 24 pixels a unit) views the wreck
// in photo mode with the interface away and the guide naming the photo keys; Escape comes
// back to the panel.
TEST(HudSim, TheGameOverPanelOpensPhotoMode) {
    const std::vector<json> rows = run(
        "300 send tag:Player InstaKill\n"
        "400 print GameOverPhotoText:TextMesh.text\n"
        "410 mouse 640 209\n411 mouse down 0\n412 mouse up 0\n"
        "430 print PhotoModeCamera:GameObject.active,GUI_Camera:Camera.enabled,"
        "PhotoModeHUD(Clone)/Hints/Up:TextMesh.text,PhotoModeHUD(Clone)/Hints/Exit:TextMesh.text\n"
        "440 key down escape\n441 key up escape\n"
        "470 print PhotoModeCamera:GameObject.active,GameOverPhaseOne:GameObject.active,GameManager.currentPhase\n",
        471);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0]["GameOverPhotoText:TextMesh.text"], "PHOTO");
    EXPECT_TRUE(shown(rows[1], "PhotoModeCamera:GameObject.active")) << rows[1].dump();
    EXPECT_FALSE(rows[1]["GUI_Camera:Camera.enabled"].get<bool>());
    EXPECT_EQ(rows[1]["PhotoModeHUD(Clone)/Hints/Up:TextMesh.text"], "<color=#FF9900>MOVE UP</color>\nE / RTRIGGER");
    EXPECT_EQ(rows[1]["PhotoModeHUD(Clone)/Hints/Exit:TextMesh.text"], "<color=#FF9900>EXIT</color>\nESCAPE / ACTION2");
    EXPECT_TRUE(rows[2]["PhotoModeCamera:GameObject.active"].is_null()) << rows[2].dump();
    EXPECT_TRUE(shown(rows[2], "GameOverPhaseOne:GameObject.active"));
    EXPECT_EQ(rows[2]["GameManager.currentPhase"], 7) << "still the lost round's first panel";
}

// With a break due, Quit on the result panel goes through the break to the title, not back
// into the level.
TEST(HudSim, QuitWithABreakDueEndsOnTheTitle) {
    const std::vector<json> rows = run(
        "100 send MainosManager PlusCount\n101 send MainosManager PlusCount\n"
        "102 print MainosManager.mainosCounter,MainosManager.interstitialHeld\n"
        "300 send tag:Player InstaKill\n"
        "510 key down return\n511 key up return\n"
        "540 key down return\n541 key up return\n"
        "560 key down right\n561 key up right\n"
        "570 key down return\n571 key up return\n"
        "600 print scene\n"
        "1400 print scene\n",
        1401);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["MainosManager.mainosCounter"], 3);
    EXPECT_EQ(rows[1]["scene"], "commercialBreak");
    EXPECT_EQ(rows[2]["scene"], "title");
}

}  // namespace

namespace {

// Every device carries a round through the panels: pause and resume, the game-over prompt, the
// first press that stops the result counter, and Quit back to the title.
struct DeviceRun {
    const char* device;
    const char* pause;    // empty: the device has no pause of its own
    const char* resume;
    const char* results;  // on the game-over prompt
    const char* settle;   // on Retry while the counter runs
    const char* toQuit;   // from Retry over to Quit; empty when the press goes straight there
    const char* quit;
};

std::string press(int frame, const std::string& what) {
    if (what.empty()) return {};
    std::string out;
    std::istringstream parts(what);
    for (std::string step; std::getline(parts, step, ';'); ++frame) out += std::to_string(frame) + " " + step + "\n";
    return out;
}

TEST(HudSim, EveryDeviceCarriesARoundBackToTheTitle) {
    // The interface camera frames 30 units of height on a 1280x720 screen: 24 pixels a unit.
    const DeviceRun runs[] = {
        {"keyboard", "key down escape;key up escape", "key down return;key up return", "key down return;key up return",
         "key down return;key up return", "key down right;key up right", "key down return;key up return"},
        {"pad", "pad 0 button menu down;pad 0 button menu up", "pad 0 button action1 down;pad 0 button action1 up",
         "pad 0 button action1 down;pad 0 button action1 up", "pad 0 button action1 down;pad 0 button action1 up",
         "pad 0 button dpadright down;pad 0 button dpadright up", "pad 0 button action1 down;pad 0 button action1 up"},
        // The mouse and a tap pause by the HUD's pause sign under the top-right plate.
        {"mouse", "mouse 1206 438;mouse down 0;mouse up 0", "mouse 640 403;mouse down 0;mouse up 0",
         "mouse 640 379;mouse down 0;mouse up 0", "mouse 508 154;mouse down 0;mouse up 0", "",
         "mouse 772 154;mouse down 0;mouse up 0"},
        {"touch", "touch 0 down 1206 438;touch 0 up 1206 438", "touch 0 down 640 403;touch 0 up 640 403",
         "touch 0 down 640 379;touch 0 up 640 379", "touch 0 down 508 154;touch 0 up 508 154", "",
         "touch 0 down 772 154;touch 0 up 772 154"},
    };
    for (const DeviceRun& r : runs) {
        SCOPED_TRACE(r.device);
        const std::vector<json> rows =
            run(press(200, r.pause) + "230 print GameManager.isPaused\n" + press(260, r.resume) +
                    "290 print GameManager.isPaused,HUD:GameObject.active\n"
                    "300 send tag:Player InstaKill\n" +
                    press(510, r.results) + "530 print GameManager.currentPhase\n" + press(540, r.settle) +
                    "560 print ResultRetryText:GameObject.active\n" + press(570, r.toQuit) + press(590, r.quit) +
                    "800 print scene\n",
                801);
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_TRUE(rows[0]["GameManager.isPaused"].get<bool>());
        EXPECT_FALSE(rows[1]["GameManager.isPaused"].get<bool>());
        EXPECT_TRUE(shown(rows[1], "HUD:GameObject.active"));
        EXPECT_EQ(rows[2]["GameManager.currentPhase"], 8) << "LoseResult";
        EXPECT_TRUE(shown(rows[3], "ResultRetryText:GameObject.active")) << "the first press ends the counter";
        EXPECT_EQ(rows[4]["scene"], "title");
    }
}

}  // namespace
