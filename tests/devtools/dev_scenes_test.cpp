// The developers' test scenes: each holds its contract, a scene missing a part is named,
// and a headless run shows the tools at work in the real scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "tests/support/scene_json.h"
#include "tests/support/sim_run.h"
#include "tools/mapbuilder/dev_scene_contract.h"

using json = nlohmann::json;

namespace {

const std::string kDevScenes = std::string(GETAWAY_DATA_DIR) + "/scenes/dev";

json devScene(const std::string& name) { return test::readScene(kDevScenes + "/" + name + ".json"); }

using test::mentions;
using test::objectNamed;

json* componentOf(json& object, const std::string& type) {
    for (json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

class DevScenes : public ::testing::Test {
protected:
    void SetUp() override { eng::data::RegisterDataFolder(eng::Application::dataPath()); }
};

TEST_F(DevScenes, EveryTestSceneHoldsItsContract) {
    std::vector<std::string> scenes;
    for (const auto& e : std::filesystem::directory_iterator(kDevScenes))
        if (e.path().extension() == ".json") scenes.push_back(e.path().stem().string());
    for (const char* needed : {"devShooting", "devPhysics", "devInspect"})
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), needed), scenes.end()) << needed;
    for (const std::string& scene : scenes) {
        auto faults = mapbuilder::CheckDevScene(scene, devScene(scene));
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
}

TEST_F(DevScenes, ASceneMissingAPartNamesIt) {
    struct Case {
        const char* scene;
        std::function<void(json& objects)> breakIt;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"devShooting", [](json& o) { (*componentOf(*objectNamed(o, "CratePool"), "ObjectPooler"))["pooledObject"] = "NoSuchCrate"; },
         "level devShooting: object \"CratePool\": needs ObjectPooler.pooledObject set (the test pool hands out copies)"},
        {"devShooting", [](json& o) { (*componentOf(*objectNamed(o, "CratePool"), "ObjectPooler"))["pooledObject"] = "NoticeLine"; },
         "template \"NoticeLine\": needs Rigidbody (pooled crates fall)"},
        {"devPhysics", [](json& o) { (*objectNamed(o, "EnemyPath"))["name"] = "Path"; }, "object \"EnemyPath\": is missing"},
        {"devPhysics", [](json& o) { (*objectNamed(o, "WaypointB"))["components"].erase(0); },
         "object \"WaypointB\": needs BoxCollider"},
        {"devInspect", [](json& o) { (*objectNamed(o, "Main Camera"))["components"].erase(1); },
         "object \"Main Camera\": needs CameraTransition (the tape distortion is animated)"},
    };
    for (const Case& c : cases) {
        json scene = devScene(c.scene);
        ASSERT_TRUE(mapbuilder::CheckDevScene(c.scene, scene).empty()) << c.scene;
        c.breakIt(scene["objects"]);
        auto faults = mapbuilder::CheckDevScene(c.scene, scene);
        EXPECT_TRUE(mentions(faults, c.message))
            << c.message << "\n got: " << (faults.empty() ? std::string("no fault") : faults.front());
    }
    EXPECT_TRUE(mentions(mapbuilder::CheckDevScene("devNothing", devScene("devShooting")), "no contract"));
}

// A click moves the marker; the gun and the spawner draw crates from the pool, which grows
// until the first crates come back and then stays that size.
TEST(DevScenesSim, TheShootingYardShootsAndRecyclesItsPool) {
    const test::SimRun run = test::RunSim("100 mouse 600 200\n101 mouse down 0\n103 mouse up 0\n",
                                          {"--scene", "devShooting", "--frames", "720", "--every", "60", "--print",
                                           "frame,ShotMarker:Transform.position,CratePool:ObjectPooler.pooledObjects"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 12u);
    EXPECT_EQ(run.rows[0]["ShotMarker:Transform.position"], json::array({0.0, 0.30000001192092896, 0.0}));
    EXPECT_NE(run.rows[2]["ShotMarker:Transform.position"], run.rows[0]["ShotMarker:Transform.position"]);
    const size_t first = run.rows[0]["CratePool:ObjectPooler.pooledObjects"].size();
    const size_t late = run.rows[9]["CratePool:ObjectPooler.pooledObjects"].size();
    EXPECT_GT(late, first);
    EXPECT_EQ(run.rows[11]["CratePool:ObjectPooler.pooledObjects"].size(), late);
}

// The chaser goes from waypoint to waypoint, spheres land round the spawner, the trail
// stops after its copies, the rider ends its path and the held crate has dropped.
TEST(DevScenesSim, ThePhysicsYardRunsItsScripts) {
    const test::SimRun run = test::RunSim(
        "", {"--scene", "devPhysics", "--frames", "600", "--every", "10", "--print",
             "frame,Chaser:DebugNavigator.target,CircleSpawner:DebugCircleSpawn.spawned,Trail:DebugDrawMe.maxCopies,"
             "PathRider:Transform.position,HeldCrate:Transform.position"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::set<std::string> targets;
    for (const json& row : run.rows) targets.insert(row["Chaser:DebugNavigator.target"].get<std::string>());
    EXPECT_EQ(targets, (std::set<std::string>{"WaypointA", "WaypointB"}));
    const json& last = run.rows.back();
    EXPECT_GT(last["CircleSpawner:DebugCircleSpawn.spawned"].get<int>(), 0);
    EXPECT_EQ(last["Trail:DebugDrawMe.maxCopies"], 0);
    EXPECT_EQ(last["PathRider:Transform.position"], json::array({8.0, 1.0, 20.0}));
    EXPECT_LT(last["HeldCrate:Transform.position"][1].get<float>(), 0.6f);
}

// The start delay holds game time for two seconds of real time; 7 then 8 puts the test
// material on every renderer; the tag lister holds each crate once.
TEST(DevScenesSim, TheInspectionYardHoldsItsStartAndSwapsMaterials) {
    const test::SimRun run = test::RunSim(
        "150 key down 7\n151 key up 7\n160 key down 8\n161 key up 8\n",
        {"--scene", "devInspect", "--frames", "200", "--every", "100", "--print",
         "frame,time,TagLister:DebugLayerCheck.lista,MaterialTest:MaterialSwitcher.switched,"
         "Props/CrateB:MeshRenderer.materials"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 2u);
    EXPECT_LT(run.rows[0]["time"].get<float>(), 0.1f);
    EXPECT_GT(run.rows[1]["time"].get<float>(), 0.5f);
    EXPECT_EQ(run.rows[1]["TagLister:DebugLayerCheck.lista"], json::array({"CrateA", "CrateB"}));
    EXPECT_EQ(run.rows[1]["MaterialTest:MaterialSwitcher.switched"], true);
    EXPECT_EQ(run.rows[1]["Props/CrateB:MeshRenderer.materials"], json::array({"#FF00FFFF"}));
}

// The assembly bench's car, bounced and landing askew, leaves skid marks that go after 2 s.
TEST(DevScenesSim, TheAssemblyBenchsCarLeavesSkidMarksWhereItLands) {
    const test::SimRun run = test::RunSim("10 key down return\n11 key up return\n60 key down space\n61 key up space\n",
                                          {"--scene", "carAssemblyBench", "--frames", "480", "--every", "60", "--print",
                                           "frame,skidmark_0:GameObject.active"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 8u) << run.out;
    EXPECT_TRUE(run.rows[2]["skidmark_0:GameObject.active"].is_null()) << "none in the air\n" << run.out;
    EXPECT_EQ(run.rows[4]["skidmark_0:GameObject.active"], true) << "marked on landing\n" << run.out;
    EXPECT_TRUE(run.rows[7]["skidmark_0:GameObject.active"].is_null()) << "gone 2 s later\n" << run.out;
}

bool drew(const json& row, const std::string& caption) {
    const json& gui = row["gui"];
    return std::find(gui.begin(), gui.end(), caption) != gui.end();
}

// Opened from a running game as the developer panel opens them, after a round on the desert:
// the services panel is signed in, shows the round's score and achievement on the local
// boards and fetches the rank; the advert panel shows what the advert stand-in holds and
// takes down the game-over banner.
TEST(DevScenesSim, TheServicePanelsShowTheBoardsOfARoundJustPlayed) {
    test::SettingsFolder prefs("getaway-service-panels", json::object());
    const test::SimRun run = test::RunSimProcess(
        "100 send tag:Player InstaKill\n"
        "200 key down return\n201 key up return\n"
        "250 load devServices\n"
        "280 print scene,gui\n"
        "281 press SHOW\\nLEADERBOARD\n282 press SHOW\\nACHIEVEMENTS\n283 press GET RANK\\n#...\n"
        "295 print gui\n"
        "300 load devAdverts\n"
        "330 print scene,gui\n"
        "331 press Destroy\\nBanner\n"
        "340 print gui\n",
        {"--scene", "desert", "--frames", "341", "--every", "100000", "--prefs", prefs.dir()});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 4u) << run.out;

    EXPECT_EQ(run.rows[0]["scene"], "devServices") << run.rows[0].dump();
    EXPECT_TRUE(drew(run.rows[0], "SIGN OUT,\nsigned: True")) << run.rows[0].dump();
    EXPECT_TRUE(drew(run.rows[0], "SHOW\nLEADERBOARD"));
    EXPECT_NE(run.err.find("Leaderboard leaderboard_desert: 100"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Achievements: {\"achievement_lost_round\""), std::string::npos);
    EXPECT_TRUE(drew(run.rows[1], "GET RANK\n##1")) << "the rank text is \"#1\": " << run.rows[1].dump();

    EXPECT_EQ(run.rows[2]["scene"], "devAdverts") << run.rows[2].dump();
    for (const char* held : {"ADVERT", "interstitial\nloaded", "rewardedVideo\nloaded", "Request\nBanner"})
        EXPECT_TRUE(drew(run.rows[2], held)) << held << " in " << run.rows[2].dump();
    EXPECT_FALSE(drew(run.rows[3], "ADVERT")) << "the game-over banner is taken down: " << run.rows[3].dump();
}

}  // namespace
