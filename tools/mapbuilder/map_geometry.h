// The geometry of a map, made from its description the same way every time: terrain heights
// with hills, carved rivers and flattened roads; road strips; buildings on district lots;
// water surfaces; jump ramps; the visible border. Meshes come merged per colour, so a map
// draws in a few calls. The validator asks the same object where ground, water and
// buildings are.
#pragma once

#include <string>
#include <vector>

#include "tools/mapbuilder/map_description.h"

namespace mapbuilder {

struct MeshChunk {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Color color;
    bool collider = true;
    std::vector<Vector3> vertices;   // three per triangle (flat shading)
};

struct Footprint {
    Vector2 min, max;
    float top = 0;
};

class MapGeometry {
public:
    explicit MapGeometry(const MapDescription& map);

    const MapDescription& map() const { return map_; }
    // Terrain height at a point, with rivers carved and roads flattened.
    float height(Vector2 p) const;
    float waterLevel() const { return waterLevel_; }
    bool inWater(Vector2 p) const;
    bool inside(Vector2 p, float margin = 0) const;
    // A building footprint (grown by margin) covers the point.
    bool inBuilding(Vector2 p, float margin = 0) const;
    // Distance to the nearest road's centre line; the road's index in `road`.
    float distanceToRoad(Vector2 p, int* road = nullptr) const;
    // Road indices that touch each other (share a point within their widths).
    std::vector<std::vector<int>> roadLinks() const;

    const std::vector<MeshChunk>& chunks() const { return chunks_; }
    const std::vector<Footprint>& buildings() const { return buildings_; }
    int triangleCount() const;

private:
    float natural(Vector2 p) const;
    float riverDistance(Vector2 p, const River** river) const;
    void buildTerrain();
    void buildRoads();
    void buildBuildings();
    void buildWater();
    void buildJumps();
    void buildBorder();
    MeshChunk& chunk(const std::string& name, const std::string& tag, int layer, Color color, bool collider);

    const MapDescription& map_;
    float waterLevel_ = 0;
    std::vector<MeshChunk> chunks_;
    std::vector<Footprint> buildings_;
};

// Shortest distance from a point to a polyline.
float DistanceToPolyline(Vector2 p, const std::vector<Vector2>& line, bool loop, Vector2* closest = nullptr);

}  // namespace mapbuilder
