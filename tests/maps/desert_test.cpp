#include <gtest/gtest.h>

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
    EXPECT_GE(m.destinations.size(), m.spots.size());
    EXPECT_FALSE(m.exits.empty());
    EXPECT_FALSE(m.jumps.empty());
    EXPECT_FALSE(m.rivers.empty());
    EXPECT_FALSE(m.roadblocks.empty());
    EXPECT_FALSE(m.traffic.empty());
}

TEST(DesertMap, BuilderOutputIsStable) {
    MapDescription m = loadDesert();
    std::string a = WriteScene(MapGeometry(m)).dump();
    std::string b = WriteScene(MapGeometry(m)).dump();
    EXPECT_EQ(a, b);
    // The build wrote the same scene (it runs the same code on the same description).
    std::ifstream built(std::string(GETAWAY_GENERATED_DIR) + "/scenes/desert.json");
    ASSERT_TRUE(built.good());
    EXPECT_EQ(nlohmann::json::parse(built).dump(), a);
}

TEST(DesertMap, LoadsWithGroundUnderEverySpawnAndANavMesh) {
    data::RegisterDataFolder(Application::dataPath());
    ASSERT_TRUE(SceneManager::IsKnownScene("desert"));
    SceneManager::LoadScene("desert");
    Engine::HeadlessFrames(2);
    ASSERT_EQ(SceneManager::activeSceneName(), "desert");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Finish").size(), 12u);
    auto spawns = GameObject::FindGameObjectsWithTag("Respawn");
    ASSERT_FALSE(spawns.empty());
    for (GameObject* s : spawns) {
        RaycastHit hit;
        Vector3 from = s->transform()->position() + Vector3{0, 20, 0};
        ASSERT_TRUE(Physics::Raycast(from, Vector3::down(), hit, 100.0f, LayerMask::Bit(15))) << s->name();
        EXPECT_EQ(hit.gameObject()->layer(), 15);
        EXPECT_LT(std::fabs(hit.point.y - (s->transform()->position().y - 1.0f)), 1.0f) << s->name();
    }
    NavMeshHit nav;
    EXPECT_TRUE(NavMesh::SamplePosition({960, 0, 1000}, nav, 5.0f));
}

TEST(DesertMap, GroundIsHeightFieldsAndBoxesWithItsTagsAndPropsAtRestSleep) {
    data::RegisterDataFolder(Application::dataPath());
    SceneManager::LoadScene("desert");
    Engine::HeadlessFrames(2);
    for (Collider* c : FindObjectsOfType<Collider>())
        EXPECT_EQ(dynamic_cast<MeshCollider*>(c) && !static_cast<MeshCollider*>(c)->convex(), false)
            << c->gameObject()->name() << " collides as a triangle mesh";
    struct Probe {
        Vector2 at;
        const char* tag;
        bool terrain;
    };
    // Open sand, gravel and ice patches, plain ground, and a road.
    const Probe probes[] = {{{300, 300}, "Sand", true},      {{1700, 300}, "Gravel", true},
                            {{1200, 1090}, "Slippery", true}, {{750, 1250}, "Ground", true},
                            {{1500, 1000}, "Ground", false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.tag);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.at.x, 300, p.at.y}, Vector3::down(), hit, 600.0f, LayerMask::Bit(15)));
        EXPECT_EQ(hit.gameObject()->tag(), Name(p.tag));
        EXPECT_EQ(dynamic_cast<TerrainCollider*>(hit.collider) != nullptr, p.terrain);
    }
    Engine::HeadlessFrames(6 * 60);
    int props = 0;
    for (GameObject* prop : GameObject::FindGameObjectsWithTag("Obstacle"))
        if (Rigidbody* body = prop->GetComponent<Rigidbody>()) {
            ++props;
            // Props stand held still until a car knocks them; knocked or loose ones sleep.
            EXPECT_TRUE(body->IsSleeping() || body->isKinematic()) << prop->name();
        }
    EXPECT_GT(props, 0);
}

// The menus walked by keys from a fresh start, as a player does: the language, PLAY on the
// title, START on "desert", practice mode and GO, then "loading" brings the round in.
TEST(DesertMap, TheMenusByKeysLeadIntoAFreeRideRoundWithTheCarOnTheGround) {
    auto script = std::filesystem::temp_directory_path() / ("menu-walk-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << "120 key down return\n121 key up return\n"   // language
                             "210 key down return\n211 key up return\n"   // title: PLAY
                             "300 key down down\n301 key up down\n"       // map choice: START
                             "320 key down return\n321 key up return\n"
                             "440 key down return\n441 key up return\n"   // mode: practice on
                             "460 key down down\n461 key up down\n470 key down down\n471 key up down\n"
                             "480 key down down\n481 key up down\n"       // GO
                             "500 key down return\n501 key up return\n";
    auto prefs = std::filesystem::temp_directory_path() / ("menu-walk-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(prefs);
    std::ostringstream out, err;
    int code = sim::Run({"--scene", "preload", "--frames", "900", "--script", script.string(), "--prefs",
                         prefs.string(), "--print", "scene,GameManager.currentPhase,tag:Player:Transform.position"},
                        out, err);
    ASSERT_EQ(code, 0) << err.str();
    auto row = nlohmann::json::parse(out.str());
    EXPECT_EQ(row["scene"], "desert");
    EXPECT_EQ(row["GameManager.currentPhase"], 1) << "a round runs in free ride";
    ASSERT_TRUE(row["tag:Player:Transform.position"].is_array()) << "the level start placed the player's car";
    EXPECT_LT(std::fabs(row["tag:Player:Transform.position"][1].get<float>()), 5.0f) << "on the ground";
    std::filesystem::remove(script);
    std::filesystem::remove_all(prefs);
}

}  // namespace
