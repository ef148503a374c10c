// Makes a level's ground, roads, buildings, water and border at load from its map
// description, merged per colour, with static colliders; sets the map's sun and sky (its
// ambient light and fog are the scene's SceneLook); and puts the nav mesh the build baked
// from the walkable ground in place (built again on a worker thread when the bake is
// missing or stale). A level loaded in the background does all this behind the loading
// screen, before its ready point.
#pragma once

#include <future>
#include <string>
#include <unordered_map>

#include "engine/core/gameobject.h"
#include "engine/nav/navmesh.h"

namespace mapbuilder {

class MapGeometry;

class LevelGeometry : public eng::Component {
public:
    std::string map;        // the description's name in data/maps
    bool buildNavMesh = true;

    bool PrepareWhileLoading() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    int triangles() const { return triangles_; }

private:
    void addColliders(const MapGeometry& geometry, const std::unordered_map<std::string, eng::GameObject*>& chunkObjects);
    void build();
    void findNavMesh(const MapGeometry& geometry, const std::string& descriptionPath);
    void useNav();
    int triangles_ = 0;
    bool prepared_ = false;
    bool haveNav_ = false;           // nav_ holds a mesh to put in place
    eng::NavMeshData nav_;
    std::future<eng::NavMeshData> navBuild_;
    eng::Color sky_;
};

}  // namespace mapbuilder
