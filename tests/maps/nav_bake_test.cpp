// The nav mesh the build bakes for a level: the same as a fresh build of its description,
// read at load, and built again behind the loading screen when it is missing or stale.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/nav/navmesh.h"
#include "tools/mapbuilder/level_nav.h"

using namespace eng;
using namespace mapbuilder;

namespace {

const char* kMap = "heisttest";

std::string DescriptionText() {
    std::ifstream f(std::string(Application::dataPath()) + "/maps/" + kMap + ".json", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

NavMeshData FreshBuild() {
    MapDescription m;
    std::vector<std::string> errors;
    EXPECT_TRUE(LoadMap(std::string(Application::dataPath()) + "/maps/" + kMap + ".json", m, errors));
    MapGeometry g(m);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    WalkableTriangles(g, vertices, triangles);
    NavMeshData d;
    EXPECT_TRUE(NavMeshData::Build(vertices, triangles, LevelNavSettings(), d));
    return d;
}

}  // namespace

TEST(NavBake, TheBuildsBakeIsAFreshBuildOfTheDescription) {
    NavMeshData baked;
    ASSERT_TRUE(NavMeshData::Read(NavBakePath(kMap), NavBakeKey(DescriptionText()), baked));
    EXPECT_FALSE(baked.tiles.empty());
    EXPECT_TRUE(baked == FreshBuild());
    NavMeshData other;
    EXPECT_FALSE(NavMeshData::Read(NavBakePath(kMap), NavBakeKey(DescriptionText() + " "), other))
        << "a bake is only good for the description it was made from";
}

TEST(NavBake, AMissingOrStaleBakeIsBuiltAgainBehindTheLoadingScreen) {
    auto folder = std::filesystem::temp_directory_path() / ("nav-bake-" + std::to_string(::getpid()));
    data::RegisterDataFolder(Application::dataPath());
    for (bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "stale" : "missing");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (stale) {
            ASSERT_TRUE(FreshBuild().Write((folder / (std::string(kMap) + ".nav")).string(), 12345));
        }
        SetNavBakeFolder(folder.string());
        Engine::Reset();
        Debug::StartCapture();
        // Loaded in the background as the loading screen loads a level: the build runs on a
        // worker thread while frames go on, and the load is ready only once it is done.
        auto op = SceneManager::LoadSceneAsync(kMap);
        ASSERT_TRUE(op);
        op->allowSceneActivation = false;
        for (int i = 0; i < 3000 && !op->readyToActivate(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Engine::HeadlessFrames(1);
        }
        ASSERT_TRUE(op->readyToActivate());
        op->allowSceneActivation = true;
        Engine::HeadlessFrames(1);
        EXPECT_EQ(Debug::CountCaptured("building it in the background"), 1);
        Debug::StopCapture();
        ASSERT_TRUE(NavMesh::exists()) << "in place as the level goes live";
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition({300, 0, 300}, hit, 10.0f));
    }
    SetNavBakeFolder(std::string(GETAWAY_GENERATED_DIR) + "/navmesh");
    std::filesystem::remove_all(folder);
}
