// The dressing the builder puts on a map: windows and a door on every building, centre lines
// that stop at junctions, and the ground in more than one tone.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/map_geometry.h"

using namespace mapbuilder;
using json = nlohmann::json;

namespace {

struct Town {
    MapDescription m;
    std::unique_ptr<MapGeometry> g;
    const MeshChunk* chunk(const std::string& name) const {
        for (const MeshChunk& c : g->chunks())
            if (c.name == name) return &c;
        return nullptr;
    }
};

// One lot south of High Street, which Cross Road crosses at x = 500.
void MakeTown(Town& t) {
    const json doc = json::parse(R"({
      "scene": "tiny", "size": 1000, "cell": 25,
      "look": {"styles": [{"name": "block", "walls": ["#AA7755"], "roof": "#553322",
                           "minHeight": 9, "maxHeight": 9, "minSize": 12, "maxSize": 12}]},
      "roads": [{"name": "High Street", "width": 12, "points": [[50, 500], [950, 500]]},
                {"name": "Cross Road", "width": 12, "points": [[500, 50], [500, 950]]}],
      "districts": [{"name": "Lot", "rect": [300, 470, 324, 494], "style": "block", "lotSize": 24, "fill": 1}],
      "spawns": [{"name": "Start", "at": [480, 500]}]
    })");
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseMap(doc.dump(), "tiny.json", t.m, errors)) << errors[0];
    t.g = std::make_unique<MapGeometry>(t.m);
}

TEST(MapDressing, EveryBuildingHasWindowRowsAndADoorOnTheWallToTheRoad) {
    Town t;
    MakeTown(t);
    ASSERT_EQ(t.g->buildings().size(), 1u);
    const Footprint& house = t.g->buildings()[0];
    const MeshChunk* windows = t.chunk("Windows");
    const MeshChunk* doors = t.chunk("Doors");
    ASSERT_TRUE(windows && doors);
    EXPECT_FALSE(windows->collider);
    // Twelve metres a side and nine high: three columns and two rows on each wall, less the
    // window the door takes.
    EXPECT_EQ(windows->vertices.size() / 6, 4u * 3 * 2 - 1);
    ASSERT_EQ(doors->vertices.size(), 6u);
    for (const Vector3& v : doors->vertices) {
        EXPECT_NEAR(v.z, house.max.y + 0.06f, 0.01f) << "on the north wall, facing High Street";
        EXPECT_GE(v.y, house.ground - 0.01f);
    }
    for (const Vector3& v : windows->vertices) {
        const bool onWall = std::fabs(v.x - house.min.x + 0.06f) < 0.01f || std::fabs(v.x - house.max.x - 0.06f) < 0.01f ||
                            std::fabs(v.z - house.min.y + 0.06f) < 0.01f || std::fabs(v.z - house.max.y - 0.06f) < 0.01f;
        EXPECT_TRUE(onWall) << v.x << ", " << v.z;
        EXPECT_LT(v.y, house.top - 0.5f) << "under the roof";
    }
}

TEST(MapDressing, CentreLinesStopAtJunctionsAndTheGroundHasTones) {
    Town t;
    MakeTown(t);
    const MeshChunk* lines = t.chunk("Road Markings");
    ASSERT_TRUE(lines);
    EXPECT_GT(lines->vertices.size(), 6u * 100);
    for (const Vector3& v : lines->vertices) {
        const bool onHigh = std::fabs(v.z - 500) < 0.2f, onCross = std::fabs(v.x - 500) < 0.2f;
        EXPECT_TRUE(onHigh != onCross) << v.x << ", " << v.z << ": on one centre line, never in the junction";
        EXPECT_NEAR(v.y, t.g->height({v.x, v.z}) + 0.11f, 0.01f) << "just over the road";
    }
    int tones = 0;
    for (const char* name : {"Terrain Ground", "Terrain Ground light", "Terrain Ground dark"}) tones += t.chunk(name) != nullptr;
    EXPECT_GE(tones, 2);
}

}  // namespace
