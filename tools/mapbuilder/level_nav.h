// A level's nav mesh: what it walks (the map's solid chunks), the settings it is built
// with, and its bake, which the map builder writes into the build and a level load reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/navmesh.h"
#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

eng::NavMeshBuildSettings LevelNavSettings();
void WalkableTriangles(const MapGeometry& geometry, std::vector<Vector3>& vertices, std::vector<int>& triangles);
// The key a bake is kept under: it changes whenever the description's text does.
uint64_t NavBakeKey(const std::string& descriptionText);
// Where the build keeps the bake of the map description `map`; tests may point it elsewhere.
std::string NavBakePath(const std::string& map);
void SetNavBakeFolder(std::string folder);

}  // namespace mapbuilder
