// The round's control hints and the panels' focus and shortcuts on "desert", through the
// headless runner from a fresh game: the driving keys show in the first round and step aside
// under a held pointer; with a pad attached a driving key says why the car does not answer;
// the pause panel opens on RESUME with the current camera view on its label; a retry hides
// the driving keys; the pad's back button quits from the second result to the title.
#include <gtest/gtest.h>

#include "tests/support/sim_run.h"

namespace {

using json = nlohmann::json;

// The runner finds only active objects, so an inactive one reads as null.
bool on(const json& row, const char* key) { return row.contains(key) && row[key] == true; }

// The car drives itself down the main street and runs over a crossing pedestrian, so the
// police are out before the wreck: a wrecked chase winds down in slow motion and only then
// offers its result. Each Enter waits long enough for that, so the run holds with the police
// out or not.
TEST(RoundHints, HintsPanelsAndShortcutsOnTheDesert) {
    const std::string hint = "HUDControlsHint:GameObject.active,HUDControlsHint:TextMesh.enabled,HUDControlsHint:TextMesh.text";
    const std::string notice = "HUDKeyboardNotice:TextMesh.enabled,HUDKeyboardNotice:TextMesh.text";
    test::SettingsFolder prefs("getaway-round-hints", json::object());
    const test::SimRun run = test::RunSimProcess(
        "200 print " + hint + "," + notice + "\n"
        "210 mouse down 0\n212 print " + hint + "\n213 mouse up 0\n215 print " + hint + "\n"
        "220 pad 0 button dpadup down\n221 pad 0 button dpadup up\n"
        "230 key down w\n231 key up w\n232 print " + notice + "\n"
        "300 print " + notice + "\n"
        "400 key down escape\n401 key up escape\n"
        "440 print PauseMenu:GameObject.active,PauseResume:ButtonScriptCS.active,PauseRetry:ButtonScriptCS.active,"
        "PauseCameraText:TextMesh.text\n"
        "450 key down return\n451 key up return\n"
        "520 send tag:Player InstaKill\n"
        "800 key down return\n801 key up return\n"
        "815 print GameOverPhaseTwo:GameObject.active,ResultRetry:ButtonScriptCS.active,ResultQuit:ButtonScriptCS.active\n"
        "830 key down return\n831 key up return\n"
        "860 key down return\n861 key up return\n"
        "1100 print scene,GameManager.currentPhase,HUDControlsHint:GameObject.active\n"
        "1110 send tag:Player InstaKill\n"
        "1400 key down return\n1401 key up return\n"
        "1430 key down return\n1431 key up return\n"
        "1460 pad 0 button action2 down\n1461 pad 0 button action2 up\n"
        "1700 print scene\n",
        {"--scene", "desert", "--frames", "1701", "--every", "100000", "--prefs", prefs.dir()});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 9u) << run.out;

    const json& first = run.rows[0];
    EXPECT_TRUE(on(first, "HUDControlsHint:GameObject.active")) << first.dump();
    EXPECT_TRUE(on(first, "HUDControlsHint:TextMesh.enabled"));
    EXPECT_NE(first["HUDControlsHint:TextMesh.text"].get<std::string>().find("TURBO"), std::string::npos);
    EXPECT_FALSE(on(first, "HUDKeyboardNotice:TextMesh.enabled")) << "no notice before a pad";
    EXPECT_FALSE(on(run.rows[1], "HUDControlsHint:TextMesh.enabled")) << "hidden under the held pointer";
    EXPECT_TRUE(on(run.rows[2], "HUDControlsHint:TextMesh.enabled")) << "back once it is let go";

    EXPECT_TRUE(on(run.rows[3], "HUDKeyboardNotice:TextMesh.enabled")) << run.rows[3].dump();
    EXPECT_EQ(run.rows[3]["HUDKeyboardNotice:TextMesh.text"], "Keyboard control disabled\nbecause of gamepad");
    EXPECT_FALSE(on(run.rows[4], "HUDKeyboardNotice:TextMesh.enabled")) << "gone after 0.8 s";

    const json& paused = run.rows[5];
    EXPECT_TRUE(on(paused, "PauseMenu:GameObject.active")) << paused.dump();
    EXPECT_TRUE(on(paused, "PauseResume:ButtonScriptCS.active"));
    EXPECT_FALSE(on(paused, "PauseRetry:ButtonScriptCS.active"));
    EXPECT_EQ(paused["PauseCameraText:TextMesh.text"].get<std::string>().rfind("CAMERA: ", 0), 0u) << paused.dump();

    const json& result = run.rows[6];
    EXPECT_TRUE(on(result, "GameOverPhaseTwo:GameObject.active")) << result.dump();
    EXPECT_TRUE(on(result, "ResultRetry:ButtonScriptCS.active")) << "the result opens on RETRY";
    EXPECT_FALSE(on(result, "ResultQuit:ButtonScriptCS.active"));

    const json& retried = run.rows[7];
    EXPECT_EQ(retried["scene"], "desert") << retried.dump();
    EXPECT_FALSE(on(retried, "HUDControlsHint:GameObject.active")) << "a retry is not the first round";
    EXPECT_EQ(run.rows[8]["scene"], "title") << "the pad's back button quits from the result";
}

}  // namespace
