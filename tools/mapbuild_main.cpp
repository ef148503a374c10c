// getaway-mapbuild: checks a map description and writes its level's scene data and nav mesh.
//
//   getaway-mapbuild MAP.json SCENE.json [NAV]   validate, then write the scene (and the
//                                                baked nav mesh to NAV)
//   getaway-mapbuild --check MAP.json            validate only
//
// Exit 1 with one line per fault when the description does not read, the map would break
// a round, or the scene would miss what the game's components need (the level contract).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/nav/navmesh.h"
#include "tools/mapbuilder/level_contract.h"
#include "tools/mapbuilder/level_nav.h"
#include "tools/mapbuilder/map_people.h"
#include "tools/mapbuilder/map_scene.h"
#include "tools/mapbuilder/map_validator.h"

int main(int argc, char** argv) {
    eng::Debug::SetQuiet(true);
    bool checkOnly = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: getaway-mapbuild MAP.json SCENE.json [NAV] | --check MAP.json\n";
        return 2;
    }
    std::string in = checkOnly ? argv[2] : argv[1];
    mapbuilder::MapDescription map;
    std::vector<std::string> errors;
    if (!mapbuilder::LoadMap(in, map, errors)) {
        for (auto& e : errors) std::cerr << e << "\n";
        return 1;
    }
    mapbuilder::MapGeometry geometry(map);
    errors = mapbuilder::ValidateMap(geometry);
    if (!errors.empty()) {
        for (auto& e : errors) std::cerr << in << ": " << e << "\n";
        return 1;
    }
    // The level contract names what the game's components need of the scene.
    eng::data::RegisterDataFolder(eng::Application::dataPath());
    nlohmann::json scene = mapbuilder::WriteScene(geometry);
    errors = mapbuilder::CheckLevel(scene);
    if (!errors.empty()) {
        for (auto& e : errors) std::cerr << in << ": " << e << "\n";
        return 1;
    }
    if (checkOnly) return 0;
    // The nav mesh is baked before the scene is written: the people's waypoints must lie on it.
    eng::NavMeshData nav;
    if (argc == 4) {
        std::ifstream f(in, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::vector<eng::Vector3> vertices;
        std::vector<int> triangles;
        mapbuilder::WalkableTriangles(geometry, vertices, triangles);
        if (!eng::NavMeshData::Build(vertices, triangles, mapbuilder::LevelNavSettings(), nav) ||
            !nav.Write(argv[3], mapbuilder::NavBakeKey(text))) {
            std::cerr << argv[3] << ": the nav mesh cannot be baked\n";
            return 1;
        }
        eng::NavMesh::Use(nav);
        errors = mapbuilder::PeopleOffNavMesh(geometry);
        if (!errors.empty()) {
            for (auto& e : errors) std::cerr << in << ": " << e << "\n";
            std::filesystem::remove(argv[3]);
            return 1;
        }
    }
    std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out.parent_path());
    std::filesystem::path tmp = out;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << scene.dump(1) << "\n";
        if (!f) {
            std::cerr << out.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::filesystem::rename(tmp, out);
    return 0;
}
