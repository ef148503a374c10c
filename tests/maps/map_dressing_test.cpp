// The dressing the builder puts on a map: windows and a door on every building, a parapet
// round its roof and a sign over its door, centre lines that stop at junctions, kerbs and
// zebra crossings on town streets, the ground in more than one tone, and the fence round
// the map's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// One lot south of High Street, 34 m west of where Cross Road crosses it at x = 500.
void MakeTown(Town& t) {
    const json doc = json::parse(R"({
      "scene": "tiny", "size": 1000, "cell": 25,
      "look": {"styles": [{"name": "block", "walls": ["#AA7755"], "roof": "#553322",
                           "minHeight": 9, "maxHeight": 9, "minSize": 12, "maxSize": 12}]},
      "roads": [{"name": "High Street", "width": 12, "points": [[50, 500], [950, 500]]},
                {"name": "Cross Road", "width": 12, "points": [[500, 50], [500, 950]]}],
      "districts": [{"name": "Lot", "rect": [442, 470, 466, 494], "style": "block", "lotSize": 24, "fill": 1}],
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
    // The door, then the sign's board over it (this house is one of those that get one).
    ASSERT_EQ(doors->vertices.size(), 6u + 36);
    for (size_t k = 0; k < doors->vertices.size(); ++k) {
        const Vector3& v = doors->vertices[k];
        if (k < 6) {
            EXPECT_NEAR(v.z, house.max.y + 0.06f, 0.01f) << "on the north wall, facing High Street";
            EXPECT_GE(v.y, house.ground - 0.01f);
            EXPECT_LE(v.y, house.ground + 2.41f);
        } else {
            EXPECT_TRUE(v.z > house.max.y + 0.05f && v.z < house.max.y + 0.27f) << "standing off the front wall";
            EXPECT_NEAR(v.x, (house.min.x + house.max.x) / 2, 2.51f) << "over the door";
            EXPECT_TRUE(v.y > house.ground + 2.7f && v.y < house.ground + 3.7f) << "between the window rows";
        }
    }
    // The parapet stands round the roof slab's edge, above where things stand on the roof.
    const MeshChunk* roof = t.chunk("Roofs block");
    ASSERT_TRUE(roof);
    int rimCorners = 0;
    for (const Vector3& v : roof->vertices) {
        EXPECT_LE(v.y, house.top + 0.51f);
        if (v.y > house.top + 0.49f)
            EXPECT_TRUE(v.x < house.min.x + 0.01f || v.x > house.max.x - 0.01f || v.z < house.min.y + 0.01f ||
                        v.z > house.max.y - 0.01f) << "only at the edge: " << v.x << ", " << v.z;
        rimCorners += v.y > house.top + 0.49f && std::fabs(std::fabs(v.x - 454) - 6.4f) < 0.01f &&
                      std::fabs(std::fabs(v.z - 482) - 6.4f) < 0.01f;
    }
    EXPECT_GE(rimCorners, 4);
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
    int onLine = 0;
    for (const Vector3& v : lines->vertices) {
        const bool onHigh = std::fabs(v.z - 500) < 0.2f, onCross = std::fabs(v.x - 500) < 0.2f;
        EXPECT_FALSE(onHigh && onCross) << v.x << ", " << v.z << ": nothing in the junction";
        if (onHigh != onCross) {
            ++onLine;
            EXPECT_NEAR(v.y, t.g->height({v.x, v.z}) + 0.11f, 0.01f) << "just over the road";
        }
    }
    EXPECT_GT(onLine, 6 * 100);
    int tones = 0;
    for (const char* name : {"Terrain Ground", "Terrain Ground light", "Terrain Ground dark"}) tones += t.chunk(name) != nullptr;
    EXPECT_GE(tones, 2);
}

// Kerb tops stand 0.15 m over the road; everything else the markings hold lies on it.
bool kerbTop(const MapGeometry& g, const Vector3& v) { return v.y > g.groundHeight({v.x, v.z}) + 0.1f; }

TEST(MapDressing, TownStreetsHaveKerbsBrokenAtJunctionsAndCrossingsJustOutside) {
    Town t;
    MakeTown(t);
    const MeshChunk* m = t.chunk("Road Markings");
    ASSERT_TRUE(m);
    // Kerbs: on both sides of High Street past the lot and of Cross Road near it, at the
    // road's edge, never across the junction and not out of town.
    int westNorth = 0, westSouth = 0, crossWest = 0, crossEast = 0;
    for (const Vector3& v : m->vertices) {
        if (!kerbTop(*t.g, v)) continue;
        const float offHigh = std::fabs(v.z - 500), offCross = std::fabs(v.x - 500);
        const bool onHigh = offHigh > 5.9f && offHigh < 6.35f, onCross = offCross > 5.9f && offCross < 6.35f;
        EXPECT_TRUE(onHigh || onCross) << v.x << ", " << v.z << ": at a road's edge";
        if (onHigh) EXPECT_GE(offCross, 7.49f) << v.x << ", " << v.z << ": a kerb across Cross Road's mouth";
        if (onCross) EXPECT_GE(offHigh, 7.49f) << v.x << ", " << v.z << ": a kerb across High Street's mouth";
        EXPECT_TRUE(v.x > 395 && v.x < 510 && v.z > 425 && v.z < 540) << v.x << ", " << v.z << ": out of town";
        westNorth += onHigh && v.x < 490 && v.z > 500;
        westSouth += onHigh && v.x < 490 && v.z < 500;
        crossWest += onCross && v.x < 500;
        crossEast += onCross && v.x > 500;
    }
    for (int n : {westNorth, westSouth, crossWest}) EXPECT_GT(n, 20);
    EXPECT_EQ(crossEast, 0) << "Cross Road's east side lies beyond the town's reach";
    // Crossings: stripes right across each road, three metres of them a metre beyond the
    // other road's kerb gap, on the three arms in town; the east arm is out of town.
    struct Arm {
        const char* name;
        bool alongX;   // the arm runs along x (High Street)
        float from, to;
        bool striped;
    } arms[] = {{"High Street west", true, 488.5f, 492, true},
                {"High Street east", true, 508, 511.5f, false},
                {"Cross Road south", false, 488.5f, 492, true},
                {"Cross Road north", false, 508, 511.5f, true}};
    for (const Arm& a : arms) {
        float lo = 99, hi = -99;
        int n = 0;
        for (const Vector3& v : m->vertices) {
            const float along = a.alongX ? v.x : v.z, across = (a.alongX ? v.z : v.x) - 500;
            if (along < a.from - 0.01f || along > a.to + 0.01f || std::fabs(across) > 5.5f || kerbTop(*t.g, v)) continue;
            ++n;
            lo = std::min(lo, across);
            hi = std::max(hi, across);
        }
        if (a.striped) {
            EXPECT_GE(n, 6 * 8) << a.name;
            EXPECT_LT(lo, -5) << a.name;
            EXPECT_GT(hi, 5) << a.name;
        } else {
            EXPECT_EQ(n, 0) << a.name;
        }
    }
}

// The shipped maps: kerbs only in town, a parapet on every roof, and a fence along each
// edge that glows on the night maps.
TEST(MapDressing, ShippedMapsHaveKerbsParapetsAndAFencedEdge) {
    for (const char* scene : {"desert", "winter", "peaks", "dtroit", "vegas", "tutorial", "testdrive", "arena"}) {
        MapDescription m;
        std::vector<std::string> errors;
        ASSERT_TRUE(LoadMap(std::string(GETAWAY_DATA_DIR) + "/maps/" + scene + ".json", m, errors)) << scene;
        const MapGeometry g(m);
        auto find = [&](const std::string& name) -> const MeshChunk* {
            for (const MeshChunk& c : g.chunks())
                if (c.name == name) return &c;
            return nullptr;
        };
        const MeshChunk* markings = find("Road Markings");
        ASSERT_TRUE(markings) << scene;
        int kerbs = 0;
        for (const Vector3& v : markings->vertices) {
            if (!kerbTop(g, v)) continue;
            ++kerbs;
            float nearest = 1e9f;
            for (const District& d : m.districts) {
                const float dx = std::max({d.min.x - v.x, 0.0f, v.x - d.max.x}), dz = std::max({d.min.y - v.z, 0.0f, v.z - d.max.y});
                nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
            }
            EXPECT_LT(nearest, 41) << scene << " " << v.x << ", " << v.z << ": a kerb out of town";
        }
        if (!m.districts.empty()) EXPECT_GT(kerbs, 200) << scene;
        for (const Footprint& f : g.buildings()) {
            const MeshChunk* roof = find("Roofs " + f.style);
            ASSERT_TRUE(roof) << scene;
            int rim = 0;
            for (const Vector3& v : roof->vertices)
                rim += std::fabs(v.y - (f.top + 0.5f)) < 0.01f && v.x > f.min.x - 0.5f && v.x < f.max.x + 0.5f &&
                       v.z > f.min.y - 0.5f && v.z < f.max.y + 0.5f;
            EXPECT_GE(rim, 8) << scene << ": the building at " << f.min.x << ", " << f.min.y;
        }
        const MeshChunk* border = find("Border");
        ASSERT_TRUE(border) << scene;
        EXPECT_EQ(border->glows, m.look.night) << scene;
        // The board along the south edge runs from corner to corner, post to post.
        std::vector<float> xs;
        for (const Vector3& v : border->vertices)
            if (const float h = v.y - g.groundHeight({v.x, v.z}); v.z < 3 && h > 3.5f && h < 4.7f) xs.push_back(v.x);
        std::sort(xs.begin(), xs.end());
        ASSERT_FALSE(xs.empty()) << scene;
        EXPECT_LT(xs.front(), 1) << scene;
        EXPECT_GT(xs.back(), m.size - 1) << scene;
        for (size_t k = 1; k < xs.size(); ++k) EXPECT_LE(xs[k] - xs[k - 1], 40.01f) << scene << " at x " << xs[k];
    }
}

}  // namespace
