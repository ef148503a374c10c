// Rounds on the real levels through the headless runner: what a player sees of the camera
// shake, car damage, coins, the police alert, the turbo and the roads out of town.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/sim/runner.h"

using json = nlohmann::json;

namespace {

// Runs a level with a script; the printed rows by frame (the runner adds one for the last).
// With `settings`, the run starts from a settings file holding those whole-number settings.
std::map<int, json> play(const std::string& level, int frames, const std::string& script, const json& settings = {}) {
    auto path = std::filesystem::temp_directory_path() / ("round-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(path) << script;
    std::vector<std::string> args = {"--scene", level, "--frames", std::to_string(frames), "--script", path.string()};
    auto prefs = std::filesystem::temp_directory_path() / ("round-prefs-" + std::to_string(::getpid()));
    if (!settings.is_null()) {
        std::filesystem::create_directories(prefs);
        std::ofstream(prefs / "settings.json") << json{{"format", "getaway-settings"}, {"int", settings}}.dump();
        args.insert(args.end(), {"--prefs", prefs.string()});
    }
    std::ostringstream out, err;
    int code = eng::sim::Run(args, out, err);
    std::filesystem::remove(path);
    std::filesystem::remove_all(prefs);
    EXPECT_EQ(code, 0) << err.str();
    std::map<int, json> rows;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') {
            json row = json::parse(line);
            if (row.contains("frame")) rows[row["frame"].get<int>()] = row;
        }
    return rows;
}

float length(const json& v) {
    return v.is_array() ? std::sqrt(v[0].get<float>() * v[0].get<float>() + v[1].get<float>() * v[1].get<float>() +
                                    v[2].get<float>() * v[2].get<float>())
                        : 0.0f;
}

TEST(LevelRound, OnTheDesertAHitShakesTheScreenAndShowsTheRedCopyAndShiftStartsTheTurbo) {
    auto rows = play("desert", 135,
                     "100 print frame,shakeLayer:Transform.localPosition,GameManager.turboBoost,"
                     "PELAAJA/RedCopy:GameObject.active,PELAAJA/MeshCopy:GameObject.name\n"
                     "120 send tag:Player GotHit 1\n"
                     "121 print frame,shakeLayer:Transform.localPosition,PELAAJA/RedCopy:MeshRenderer.materials\n"
                     "130 key down left shift\n"
                     "131 print frame,GameManager.turboBoost,GameManager.boostMeter,GameManager.boostMeterMax\n");
    EXPECT_EQ(length(rows[100]["shakeLayer:Transform.localPosition"]), 0.0f) << "at rest before the hit";
    EXPECT_GT(length(rows[121]["shakeLayer:Transform.localPosition"]), 0.0f) << "the hit shakes the camera";
    EXPECT_EQ(rows[100]["PELAAJA/MeshCopy:GameObject.name"], "MeshCopy") << "the see-through copy waits";
    EXPECT_TRUE(rows[100]["PELAAJA/RedCopy:GameObject.active"].is_null()) << "the red copy is hidden before";
    EXPECT_EQ(rows[121]["PELAAJA/RedCopy:MeshRenderer.materials"], json::array({"Damage"})) << "and shows on the hit";
    EXPECT_FALSE(rows[100]["GameManager.turboBoost"].get<bool>());
    EXPECT_EQ(rows[131]["GameManager.boostMeter"], rows[131]["GameManager.boostMeterMax"]) << "the meter is full";
    EXPECT_TRUE(rows[131]["GameManager.turboBoost"].get<bool>()) << "Shift starts the turbo";
}

TEST(LevelRound, OnTheTestDriveDamagedCarsSmokeAndShedPartsAndACivilianShotDeadAlertsThePolice) {
    const std::string parts =
        "Police_Light/body/parts/bumperFront:GameObject.name,Police_Light/body/parts/bumperRear:GameObject.name,"
        "Police_Light/body/parts/mirrorL:GameObject.name,Police_Light/body/parts/mirrorR:GameObject.name,"
        "Police_Light/body/parts/plateFront:GameObject.name,Police_Light/body/parts/plateRear:GameObject.name";
    auto rows = play("testdrive", 125,
                     "100 print frame,GameManager.cops,GameManager.currentPhase\n"
                     "101 send Civilian_Hatch GotShot 5\n"
                     "102 print frame,GameManager.cops,GameManager.currentPhase\n"
                     "110 send Police_Light GotHit 1\n"
                     "120 print frame,Police_Light/FxVehicleSmoke(Clone):ParticleSystem.rateOverTime," + parts + "\n");
    EXPECT_FALSE(rows[100]["GameManager.cops"].get<bool>());
    EXPECT_TRUE(rows[102]["GameManager.cops"].get<bool>()) << "the civilian's death alerts the police";
    EXPECT_EQ(rows[102]["GameManager.currentPhase"], 2) << "the chase is on";
    EXPECT_GT(rows[120]["Police_Light/FxVehicleSmoke(Clone):ParticleSystem.rateOverTime"].get<float>(), 0.0f)
        << "the damaged car smokes";
    int shed = 0;
    for (auto& [key, value] : rows[120].items())
        if (key.find("/parts/") != std::string::npos && value.is_null()) ++shed;
    EXPECT_EQ(shed, 1) << "one point of damage throws one loose part";
}

TEST(LevelRound, OnTheTestDriveACoinFromAHitIsCollectedByDrivingOverIt) {
    // The hit throws a coin out beside the parked car. Once it can be picked up it is put on
    // the road where the car has just been, and a new car from the start drives over it.
    auto rows = play("testdrive", 342,
                     "80 send Car_ROAD_KING GotHit 1\n"
                     "150 print frame,tag:Score:GameObject.name,GameManager.currentMoney\n"
                     "150 place Look at tag:Player\n"
                     "150 send PlayerSpawn Respawn\n"
                     "152 place tag:Score at Look\n"
                     "220 print frame,GameManager.currentMoney,tag:Score:GameObject.active\n"
                     "340 print frame,GameManager.currentMoney,tag:Score:GameObject.active\n");
    EXPECT_EQ(rows[150]["tag:Score:GameObject.name"], "Coin(Clone)") << "the hit dropped a coin";
    EXPECT_EQ(rows[150]["GameManager.currentMoney"], 0);
    EXPECT_EQ(rows[220]["GameManager.currentMoney"], 0) << "the car has not reached it yet";
    EXPECT_EQ(rows[340]["GameManager.currentMoney"], 1) << "the coin pays its value";
    EXPECT_TRUE(rows[340]["tag:Score:GameObject.active"].is_null()) << "and goes back to the pool";
}

TEST(LevelRound, OnTheDesertTheMainRoadsLeadOutOfTownOverTheRamps) {
    struct Case {
        const char* spawn;  // the spawn spot: "Town Square" faces east, "South Gate" north
        int axis;           // 0: x, 2: z
    };
    for (const Case& c : {Case{"tag:Respawn#0", 0}, Case{"tag:Respawn#1", 2}}) {
        // The roads are tried empty: crossing traffic would stop the car at the first junction,
        // and a pedestrian run over leaves a ragdoll under it.
        auto rows = play("desert", 1400,
                         std::string("1 place tag:Player at ") + c.spawn +
                             "\n1399 print frame,tag:Player:Transform.position\n",
                         {{"Traffic", 0}, {"People", 0}});
        const json& at = rows[1399]["tag:Player:Transform.position"];
        ASSERT_TRUE(at.is_array()) << c.spawn;
        EXPECT_GT(at[c.axis].get<float>(), 1760.0f) << c.spawn << ": past the ramp 1.7 km out";
        EXPECT_LT(std::fabs(at[1].get<float>()), 5.0f) << c.spawn << ": back on the ground";
    }
}

}  // namespace
