/*
 * Tests the desert map at each stage from description to played round. The map description is
 * loaded, validated and written out as a scene, which must match the file the build produced. The
 * engine then loads that level, and raycasts and a navmesh query check its ground, while further
 * frames let its props settle. The last test drives the headless runner with a script of key and
 * pad presses and reads the scene order back from the printed rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/nav/navmesh.h"
#include "engine/physics/physics.h"
#include "engine/sim/runner.h"
#include "tools/mapbuilder/level_geometry.h"
#include "tools/mapbuilder/map_scene.h"
#include "tools/mapbuilder/map_validator.h"

using namespace eng;
using namespace mapbuilder;

namespace {

MapDescription loadDesert() {
    MapDescription m;
    std::vector<std::string> errors;
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // be used in a function that returns one. After a failed load the caller still gets m as
    // LoadMap left it.
    EXPECT_TRUE(LoadMap(std::string(Application::dataPath()) + "/maps/desert.json", m, errors))
        << (errors.empty() ? "" : errors.front());
    return m;
}

TEST(DesertMap, PassesTheValidatorAndHasWhatARoundNeeds) {
    MapDescription m = loadDesert();
    MapGeometry g(m);
    auto faults = ValidateMap(g);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_GE(m.spots.size(), 8u);
    EXPECT_LE(m.spots.size(), 12u);
    // There must be at least one destination for every robbery spot.
    EXPECT_GE(m.destinations.size(), m.spots.size());
    EXPECT_FALSE(m.exits.empty());
    EXPECT_FALSE(m.jumps.empty());
    EXPECT_FALSE(m.rivers.empty());
    EXPECT_FALSE(m.roadblocks.empty());
    EXPECT_FALSE(m.traffic.empty());
}

TEST(DesertMap, BuilderOutputIsStable) {
    MapDescription m = loadDesert();
    // Each call gets its own MapGeometry, so a result that depends on anything but the description
    // shows up as a difference between a and b.
    std::string a = WriteScene(MapGeometry(m)).dump();
    std::string b = WriteScene(MapGeometry(m)).dump();
    EXPECT_EQ(a, b);
    // The build wrote the same scene (it runs the same code on the same description).
    std::ifstream built(std::string(GETAWAY_GENERATED_DIR) + "/scenes/desert.json");
    ASSERT_TRUE(built.good());
    // Parsing and dumping again removes differences in whitespace, so the content is compared and
    // not the file's layout.
    EXPECT_EQ(nlohmann::json::parse(built).dump(), a);
}

TEST(DesertMap, LoadsWithGroundUnderEverySpawnAndANavMesh) {
    data::RegisterDataFolder(Application::dataPath());
    ASSERT_TRUE(SceneManager::IsKnownScene("desert"));
    SceneManager::LoadScene("desert");
    // The scene is given two frames before its name and objects are looked up.
    Engine::HeadlessFrames(2);
    ASSERT_EQ(SceneManager::activeSceneName(), "desert");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Finish").size(), 12u);
    auto spawns = GameObject::FindGameObjectsWithTag("Respawn");
    ASSERT_FALSE(spawns.empty());
    for (GameObject* s : spawns) {
        RaycastHit hit;
        // The ray starts 20 above the spawn and is 100 long, so it finds ground down to 80 below
        // it. Only layer 15 is hit, which keeps other objects over the spawn from counting as
        // ground.
        Vector3 from = s->transform()->position() + Vector3{0, 20, 0};
        ASSERT_TRUE(Physics::Raycast(from, Vector3::down(), hit, 100.0f, LayerMask::Bit(15))) << s->name();
        EXPECT_EQ(hit.gameObject()->layer(), 15);
        // Spawns sit about 1 above the ground, give or take 1: for a spawn at height 1.5 the
        // ground must lie between -0.5 and 1.5.
        EXPECT_LT(std::fabs(hit.point.y - (s->transform()->position().y - 1.0f)), 1.0f) << s->name();
    }
    NavMeshHit nav;
    EXPECT_TRUE(NavMesh::SamplePosition({960, 0, 1000}, nav, 5.0f));
}

TEST(DesertMap, GroundIsHeightFieldsAndBoxesWithItsTagsAndPropsAtRestSleep) {
    data::RegisterDataFolder(Application::dataPath());
    SceneManager::LoadScene("desert");
    Engine::HeadlessFrames(2);
    // Only a MeshCollider that is not convex fails here. For other collider types the dynamic_cast
    // gives null and the test stops there, so the static_cast is reached only for a real
    // MeshCollider.
    for (Collider* c : FindObjectsOfType<Collider>())
        EXPECT_EQ(dynamic_cast<MeshCollider*>(c) && !static_cast<MeshCollider*>(c)->convex(), false)
            << c->gameObject()->name() << " collides as a triangle mesh";
    struct Probe {
        // A point on the map seen from above: its y is used as the world's z.
        Vector2 at;
        const char* tag;
        // Whether the ray should meet a TerrainCollider; the road is expected to be a different
        // collider.
        bool terrain;
    };
    // Open sand, gravel and ice patches, plain ground, and a road.
    const Probe probes[] = {{{300, 300}, "Sand", true},      {{1700, 300}, "Gravel", true},
                            {{1200, 1090}, "Slippery", true}, {{750, 1250}, "Ground", true},
                            {{1500, 1000}, "Ground", false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.tag);
        RaycastHit hit;
        // From height 300 and 600 long, the ray covers heights from 300 down to -300.
        ASSERT_TRUE(Physics::Raycast({p.at.x, 300, p.at.y}, Vector3::down(), hit, 600.0f, LayerMask::Bit(15)));
        EXPECT_EQ(hit.gameObject()->tag(), Name(p.tag));
        EXPECT_EQ(dynamic_cast<TerrainCollider*>(hit.collider) != nullptr, p.terrain);
    }
    // Another 360 frames let loose props come to rest before their sleep state is checked.
    Engine::HeadlessFrames(6 * 60);
    // Counted so that the test cannot pass merely because no obstacle has a Rigidbody.
    int props = 0;
    for (GameObject* prop : GameObject::FindGameObjectsWithTag("Obstacle"))
        if (Rigidbody* body = prop->GetComponent<Rigidbody>()) {
            ++props;
            // Props stand held still until a car knocks them; knocked or loose ones sleep.
            EXPECT_TRUE(body->IsSleeping() || body->isKinematic()) << prop->name();
        }
    EXPECT_GT(props, 0);
}

// The menus walked from a fresh start, as a player does: by keys the language, PLAY on the
// title, START on "desert", practice mode and GO, then "loading" brings the round in; the
// pause panel's QUIT goes back to the title, and a pad walks the same way into a second round.
TEST(DesertMap, TheMenusLeadIntoAFreeRideRoundAndBackByKeysThenByPad) {
    // The process id in the name keeps test processes running side by side from sharing a script.
    auto script = std::filesystem::temp_directory_path() / ("menu-walk-" + std::to_string(::getpid()) + ".txt");
    std::ofstream lines(script);
    // Writes a press as two script lines, down on the given frame and up on the next. press(210,
    // "return") gives "210 key down return" and "211 key up return"; press(1120, "pad dpaddown")
    // gives "1120 pad 0 button dpaddown down" and "1121 pad 0 button dpaddown up".
    auto press = [&](int frame, const std::string& what) {
        const bool pad = what.rfind("pad ", 0) == 0;
        const std::string name = pad ? what.substr(4) : what;
        for (const char* phase : {"down", "up"}) {
            lines << frame++ << (pad ? " pad 0 button " + name + " " + phase : " key " + std::string(phase) + " " + name)
                  << "\n";
        }
    };
    press(120, "return");                                      // language
    press(210, "return");                                      // title: PLAY
    press(300, "down");                                        // map choice: START
    press(320, "return");
    press(440, "return");                                      // mode: practice on
    for (int f : {460, 470, 480}) press(f, "down");            // GO
    press(500, "return");
    press(900, "escape");                                      // the pause panel, once it takes keys: QUIT
    for (int f : {940, 950, 960}) press(f, "down");
    press(970, "return");
    press(1030, "pad action1");                                // title: PLAY
    press(1120, "pad dpaddown");                               // map choice: START
    press(1130, "pad action1");
    for (int f : {1250, 1260, 1270}) press(f, "pad dpaddown"); // mode (practice still on): GO
    press(1280, "pad action1");
    // Closing flushes the lines to disk before the runner opens the script.
    lines.close();
    auto prefs = std::filesystem::temp_directory_path() / ("menu-walk-prefs-" + std::to_string(::getpid()));
    // Settings left under the same process id would spoil the fresh start that the walk depends
    // on.
    std::filesystem::remove_all(prefs);
    std::ostringstream out, err;
    // Rows come every 100 frames, so a scene shown for less time can fall between two rows and be
    // absent from visits. Keep this in mind when moving the presses above.
    int code = sim::Run({"--scene", "preload", "--frames", "1700", "--every", "100", "--script", script.string(),
                         "--prefs", prefs.string(), "--print",
                         "scene,GameManager.currentPhase,tag:Player:Transform.position"},
                        out, err);
    ASSERT_EQ(code, 0) << err.str();
    std::vector<std::string> visits;   // the scenes in the order the rows saw them
    // Declared outside the loop because the checks at the end read the last row.
    nlohmann::json row;
    std::istringstream rows(out.str());
    for (std::string line; std::getline(rows, line);) {
        if (line.empty()) continue;
        row = nlohmann::json::parse(line);
        // Runs of the same scene become one entry: title, title, stageSelect is kept as title,
        // stageSelect.
        if (visits.empty() || visits.back() != row["scene"]) visits.push_back(row["scene"]);
    }
    const std::vector<std::string> expected = {"language", "title", "stageSelect", "modeSelect", "loading", "desert",
                                               "title",    "stageSelect", "modeSelect", "loading", "desert"};
    // Drops whatever came before the language screen, such as the preload scene. If that screen
    // was never seen, the list is empty and the comparison fails.
    std::vector<std::string> seen(std::find(visits.begin(), visits.end(), "language"), visits.end());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(row["GameManager.currentPhase"], 1) << "a round runs in free ride";
    // Must hold before the next line indexes the position, so a missing car ends the test here.
    ASSERT_TRUE(row["tag:Player:Transform.position"].is_array()) << "the level start placed the player's car";
    EXPECT_LT(std::fabs(row["tag:Player:Transform.position"][1].get<float>()), 5.0f) << "on the ground";
    std::filesystem::remove(script);
    std::filesystem::remove_all(prefs);
}

}  // namespace
