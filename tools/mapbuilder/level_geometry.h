// Makes a level's ground, roads, buildings, water and border at load from its map
// description, merged per colour, with static colliders; sets the map's sun and sky (its
// ambient light and fog are the scene's SceneLook); and builds the navigation mesh from the
// walkable ground.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/gameobject.h"

namespace mapbuilder {

class MapGeometry;

class LevelGeometry : public eng::Component {
public:
    std::string map;        // the description's name in data/maps
    bool buildNavMesh = true;

    void Awake() override;
    void Start() override;

    int triangles() const { return triangles_; }

private:
    void addColliders(const MapGeometry& geometry, const std::unordered_map<std::string, eng::GameObject*>& chunkObjects);
    int triangles_ = 0;
    eng::Color sky_;
};

}  // namespace mapbuilder
