// Where the map builder stands street lights: along the roads of the named districts, sides
// in turn, clear of junctions and props; and every one is a breakable pole whose lamp knows it.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/map_decor.h"
#include "tools/mapbuilder/map_scene.h"

using namespace mapbuilder;
using json = nlohmann::json;

namespace {

// High Street runs east through the Centre district; Cross Road crosses it at x = 500.
json townMap() {
    return json::parse(R"({
      "scene": "tiny", "size": 1000, "cell": 25,
      "roads": [{"name": "High Street", "width": 12, "points": [[50, 500], [950, 500]]},
                {"name": "Cross Road", "width": 12, "points": [[500, 50], [500, 950]]}],
      "districts": [{"name": "Centre", "rect": [300, 420, 700, 480], "style": "none", "fill": 0}],
      "props": [{"kind": "cone", "at": [360, 492.5]}],
      "spawns": [{"name": "Start", "at": [480, 500]}],
      "decor": {"streetLights": {"every": 20, "districts": ["Centre"]}}
    })");
}

std::vector<DecorSpot> spotsOf(const json& doc) {
    MapDescription m;
    std::vector<std::string> errors;
    EXPECT_TRUE(ParseMap(doc.dump(), "tiny.json", m, errors)) << (errors.empty() ? "" : errors[0]);
    MapGeometry g(m);
    return StreetLightSpots(g);
}

TEST(StreetLights, StandAlongTheDistrictsRoadsOnBothSidesClearOfJunctionsAndProps) {
    const std::vector<DecorSpot> spots = spotsOf(townMap());
    ASSERT_FALSE(spots.empty());
    int north = 0, south = 0;
    for (const DecorSpot& s : spots) {
        const bool onHigh = std::fabs(std::fabs(s.at.y - 500) - 7.5f) < 0.01f;
        const bool onCross = std::fabs(std::fabs(s.at.x - 500) - 7.5f) < 0.01f;
        ASSERT_TRUE(onHigh || onCross) << s.at.x << ", " << s.at.y << ": 1.5 m off a kerb";
        // The district spans x 300..700, z 420..480; a road within 30 m of it counts.
        EXPECT_GE(s.at.x, 270 - 8);
        EXPECT_LE(s.at.x, 730 + 8);
        EXPECT_GE(s.at.y, 390 - 8);
        EXPECT_LE(s.at.y, 510 + 8);
        if (onHigh) {
            EXPECT_GT(std::fabs(s.at.x - 500), 6 + 4) << "none in the junction";
            EXPECT_GT(std::hypot(s.at.x - 360, s.at.y - 492.5f), 3) << "none on the cone";
            (s.at.y > 500 ? north : south)++;
            // The arm reaches back over the road.
            const float toRoad = s.at.y > 500 ? 180.0f : 0.0f;
            EXPECT_NEAR(std::fmod(s.heading + 360.0f, 360.0f), toRoad, 0.01f) << s.at.x;
        }
    }
    EXPECT_GT(north, 3);
    EXPECT_GT(south, 3);
    EXPECT_LE(std::abs(north - south), 2) << "sides taken in turn";
}

TEST(StreetLights, NoneWithoutARowAndRefusedWhenTooClose) {
    json none = townMap();
    none.erase("decor");
    EXPECT_TRUE(spotsOf(none).empty());
    json close = townMap();
    close["decor"]["streetLights"]["every"] = 4;
    MapDescription m;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseMap(close.dump(), "tiny.json", m, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("every must be 10 m or more"), std::string::npos) << errors[0];
}

}  // namespace
