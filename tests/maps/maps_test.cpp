// Every map a player can choose: its description passes the validator with what a round
// needs, its water, ice and wall are where the description puts them, and its scene starts
// a round through "loading" with the car on its wheels and the map's own rules for ice and
// headlights.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/data/settings.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "game/MySceneLoader.h"
#include "presentation/StreetLight.h"
#include "tests/support/sim_run.h"
#include "tools/mapbuilder/map_scene.h"
#include "tools/mapbuilder/map_validator.h"
#include "vehicles/CarControl.h"

using namespace mapbuilder;
using json = nlohmann::json;

namespace {

struct MapCase {
    const char* scene;
    int minSpots, maxSpots;
    int minExits;
    bool water;      // a lake, coast or river with its volumes
    bool ice;        // cars on its "Slippery" ground lose grip
    bool carLights;  // dark: the car lights setting turns headlights on
};

const MapCase kMaps[] = {
    {"desert", 8, 12, 3, true, false, false},  {"winter", 8, 12, 3, true, true, true},
    {"peaks", 8, 12, 3, true, false, false},   {"dtroit", 8, 12, 3, true, false, true},
    {"vegas", 8, 12, 3, true, false, true},    {"arena", 3, 6, 0, false, false, false},
    {"tutorial", 2, 2, 1, false, false, false},
};

MapDescription load(const std::string& scene) {
    MapDescription m;
    std::vector<std::string> errors;
    EXPECT_TRUE(LoadMap(std::string(GETAWAY_DATA_DIR) + "/maps/" + scene + ".json", m, errors)) << errors.front();
    return m;
}

std::string caseName(const ::testing::TestParamInfo<MapCase>& info) { return info.param.scene; }

class EveryMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(EveryMap, PassesTheValidatorWithWhatARoundNeeds) {
    const MapCase& k = GetParam();
    MapDescription m = load(k.scene);
    MapGeometry g(m);
    auto faults = ValidateMap(g);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_GE(m.spots.size(), static_cast<size_t>(k.minSpots));
    EXPECT_LE(m.spots.size(), static_cast<size_t>(k.maxSpots));
    EXPECT_GE(m.exits.size(), static_cast<size_t>(k.minExits));
    if (k.minExits == 0) {
        EXPECT_TRUE(m.exits.empty()) << "the challenge has no way out";
    }
    EXPECT_EQ(m.roadblocks.size(), 8u);
    EXPECT_FALSE(m.traffic.empty());
    EXPECT_EQ(!m.lakes.empty() || !m.rivers.empty(), k.water);
    EXPECT_EQ(m.look.night, k.carLights) << "the dark maps are night maps";

    // The scene holds the water volumes, the kill plane and a police station.
    json scene = WriteScene(g);
    int volumes = 0, stations = 0;
    bool killPlane = false;
    for (const json& o : scene["objects"]) {
        if (o["name"] == "WaterVolumes") volumes = static_cast<int>(o["children"].size());
        if (o["name"] == "KillPlane")
            for (const json& c : o.value("components", json::array())) killPlane |= c["type"] == "DestroyZone";
        for (const json& c : o.value("components", json::array())) stations += c["type"] == "SimpleCopSpawner";
    }
    EXPECT_EQ(volumes > 0, k.water);
    EXPECT_TRUE(killPlane);
    EXPECT_GE(stations, 1);
}

// The level as the game enters it, with the car lights setting on.
TEST_P(EveryMap, StartsARoundWithTheCarOnItsWheelsAndTheMapsIceAndHeadlights) {
    const MapCase& k = GetParam();
    using namespace eng;
    Application::setDataPath(GETAWAY_DATA_DIR);
    data::RegisterDataFolder(GETAWAY_DATA_DIR);
    auto dir = std::filesystem::temp_directory_path() / ("getaway-maps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    PlayerPrefs::SetFolder(dir.string());
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("LanguageChosen", 1);
    PlayerPrefs::SetInt("CarLights", 1);
    SceneManager::LoadScene("preload");
    auto runUntil = [](const std::string& name, int limit) {
        for (int i = 0; i < limit && MySceneLoader::loadedLevelName() != name; ++i) Engine::HeadlessFrames(1);
        return MySceneLoader::loadedLevelName() == name;
    };
    ASSERT_TRUE(runUntil("title", 120));
    PlayerPrefs::SetString("CurrentLevel", k.scene);
    MySceneLoader::LoadLevel("loading");
    ASSERT_TRUE(runUntil(k.scene, 900));
    Engine::HeadlessFrames(3 * 60);

    GameManager* gm = GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    GameObject* car = GameObject::FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    EXPECT_GT((car->transform()->rotation() * Vector3::up()).y, 0.9f) << "on its wheels";
    CarControl* control = car->GetComponent<CarControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->levelHasSlipperyZones, k.ice);
    ASSERT_FALSE(control->headLights.empty());
    EXPECT_EQ(control->headLights[0]->gameObject()->activeSelf(), k.carLights);
    // The lamps that stay lit glow over the road on the dark maps.
    int glows = 0;
    for (StreetLight* lamp : FindObjectsOfType<StreetLight>()) glows += lamp->transform()->childCount() > 0;
    EXPECT_EQ(glows > 0, k.carLights) << glows << " lamps glow";
    // The five main maps keep records; the challenge and the tutorial do not.
    if (auto record = gm->maps.find(k.scene); record != gm->maps.end()) {
        EXPECT_EQ(record->second.totalRobberyTargets, static_cast<int>(load(k.scene).spots.size()))
            << "the map's record counts its spots";
    } else {
        EXPECT_TRUE(std::string(k.scene) == "arena" || std::string(k.scene) == "tutorial");
    }
    PlayerPrefs::DeleteAll();
    std::filesystem::remove_all(dir);
}

// A whole robbery in the headless runner: the car put on a waiting bag with the handbrake
// on, the crew boards, the car put on the goal, the crew is paid. The handbrake is held from
// the start: a car placed on the bag keeps its speed, and one let run for a second and more
// rolls off the bag before the crew is in.
TEST_P(EveryMap, PlaysARobbery) {
    const test::SimRun run = test::RunSim(
        "10 key down space\n"
        "90 place tag:Player at MoneyBag(Clone)\n"
        "270 print GameManager.playerCarPopulated,GameManager.crewOnBoard\n"
        "271 key up space\n"
        "271 place tag:Player at HeistGoal\n"
        "275 print GameManager.playerCarPopulated,GameManager.currentMoney,GameManager.moneyBagsCollected\n",
        {"--scene", GetParam().scene, "--frames", "280", "--every", "1000", "--print", "scene"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.rows.size(), 3u) << run.out;
    EXPECT_EQ(run.rows[0]["GameManager.playerCarPopulated"], true);
    EXPECT_GE(run.rows[0]["GameManager.crewOnBoard"].get<int>(), 2);
    EXPECT_EQ(run.rows[1]["GameManager.playerCarPopulated"], false);
    EXPECT_GT(run.rows[1]["GameManager.currentMoney"].get<int>(), 0);
    EXPECT_EQ(run.rows[1]["GameManager.moneyBagsCollected"], 1);
    EXPECT_EQ(run.rows[2]["scene"], GetParam().scene);
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, ::testing::ValuesIn(kMaps), caseName);

// Open lakes and coasts are water with volumes that drown; a frozen one is ice ground; the
// arena's wall stands round its inside.
TEST(MapWater, LakesAreWaterFrozenOnesIceAndTheArenaIsWalledIn) {
    MapDescription winter = load("winter");
    MapGeometry w(winter);
    const Lake* frozen = nullptr;
    const Lake* open = nullptr;
    for (const Lake& k : winter.lakes) (k.frozen ? frozen : open) = &k;
    ASSERT_TRUE(frozen && open);
    EXPECT_TRUE(w.onIce(frozen->at));
    EXPECT_FALSE(w.inWater(frozen->at)) << "ice is driven on";
    EXPECT_TRUE(w.inWater(open->at));
    EXPECT_LT(w.height(open->at), w.waterLevel() - 1);
    const TerrainGrid& grid = w.terrain();
    int n = grid.points - 1;
    int x = static_cast<int>(frozen->at.x / grid.step), z = static_cast<int>(frozen->at.y / grid.step);
    EXPECT_EQ(grid.tags[static_cast<size_t>(grid.squareTags[static_cast<size_t>(z) * n + x])], "Slippery");

    MapDescription arena = load("arena");
    MapGeometry a(arena);
    EXPECT_TRUE(a.insideArena(arena.spawns.front().at, 5));
    EXPECT_FALSE(a.insideArena({arena.arena.at.x + arena.arena.radius + 10, arena.arena.at.y}));
    bool wall = false;
    for (const MeshChunk& c : a.chunks()) wall |= c.name == "Arena Wall" && c.collider;
    EXPECT_TRUE(wall);
}

}  // namespace
