// The map rules for wooden bridges: a bridge joins the roads that end at it, but since it
// can give way, no spot, destination or exit may be reached only over one; and it spans
// its water from bank to bank. The desert's bridge is written with both spans.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tools/mapbuilder/map_scene.h"
#include "tools/mapbuilder/map_validator.h"

using namespace mapbuilder;
using json = nlohmann::json;

namespace {

// A town south of a wash, and a road north of it to the exit, over a wooden bridge.
json bridgedMap() {
    return json::parse(R"({
      "scene": "bridged", "size": 1000, "cell": 25,
      "rivers": [{"name": "Wash", "width": 30, "depth": 4, "points": [[0, 700], [1000, 700]]}],
      "roads": [{"name": "High Street", "width": 12, "points": [[50, 500], [950, 500]]},
                {"name": "Cross Road", "width": 12, "points": [[500, 50], [500, 650]]},
                {"name": "North Road", "width": 12, "points": [[500, 750], [500, 900], [800, 900]]}],
      "bridges": [{"name": "Plank Bridge", "at": [500, 700], "length": 80}],
      "spots": [{"name": "Shop", "at": [300, 510]}],
      "destinations": [{"name": "Park", "at": [600, 510]}],
      "spawns": [{"name": "Start", "at": [480, 500]}],
      "exits": [{"name": "North Exit", "at": [520, 900]}],
      "helicopterHome": [900, 400, 900]
    })");
}

std::vector<std::string> validate(const json& doc) {
    MapDescription m;
    std::vector<std::string> errors;
    if (!ParseMap(doc.dump(), "bridged.json", m, errors)) return errors;
    MapGeometry g(m);
    return ValidateMap(g);
}

bool has(const std::vector<std::string>& errors, const std::string& text) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
}

TEST(BridgeRules, ABridgeMayNotBeTheOnlyWayAndMustSpanItsWater) {
    const struct {
        const char* what;
        void (*change)(json&);
        const char* refused;  // null: the map passes the bridge rules
    } rows[] = {
        {"the bridge is the only way north", [](json&) {}, "exit \"North Exit\": can be reached only over a breakable bridge"},
        {"a causeway crosses the wash too",
         [](json& m) { m["roads"].push_back({{"name", "Causeway"}, {"width", 12}, {"points", {{800, 500}, {800, 900}}}}); },
         nullptr},
        {"no bridge: the north is cut off", [](json& m) { m.erase("bridges"); }, "is not reachable by road from the spawn"},
        {"a bridge over dry ground",
         [](json& m) { m["bridges"].push_back({{"name", "Dry Bridge"}, {"at", {300, 300}}}); },
         "bridge \"Dry Bridge\": does not span its water from bank to bank"},
        {"a bridge too short for its wash",
         [](json& m) { m["bridges"][0]["length"] = 20; }, "bridge \"Plank Bridge\": does not span its water"},
    };
    for (const auto& r : rows) {
        json m = bridgedMap();
        r.change(m);
        const auto errors = validate(m);
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        if (r.refused) EXPECT_TRUE(has(errors, r.refused)) << r.what << "\n" << all;
        else EXPECT_FALSE(has(errors, "bridge")) << r.what << "\n" << all;
    }
}

TEST(BridgeRules, ABridgeIsWrittenAsTwoFrozenSpansThatBothFeelTheWholeLoad) {
    MapDescription m;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseMap(bridgedMap().dump(), "bridged.json", m, errors));
    MapGeometry g(m);
    const json scene = WriteScene(g);
    const json* bridges = nullptr;
    for (const json& o : scene["objects"])
        if (o["name"] == "Bridges") bridges = &o;
    ASSERT_NE(bridges, nullptr);
    const json& bridge = (*bridges)["children"][0];
    EXPECT_EQ(bridge["name"], "Plank Bridge");
    ASSERT_EQ(bridge["children"].size(), 2u);
    for (const json& span : bridge["children"]) {
        bool frozen = false, breaks = false;
        for (const json& c : span["components"]) {
            if (c["type"] == "Rigidbody") frozen = c["constraints"] == 126 && c["useGravity"] == false;
            if (c["type"] == "BreakableBridge") breaks = c["rb"]["ref"] == "Bridges/Plank Bridge/" + span["name"].get<std::string>();
        }
        EXPECT_TRUE(frozen) << span.dump();
        EXPECT_TRUE(breaks) << span.dump();
        const json& load = span["children"][0];
        EXPECT_EQ(load["name"], "Load");
        // Each span's trigger is the whole bridge: it lies over the bridge's middle.
        const float spanZ = span["position"][2].get<float>(), loadZ = load["position"][2].get<float>();
        EXPECT_FLOAT_EQ(spanZ + loadZ, 0) << span.dump();
        EXPECT_FLOAT_EQ(load["components"][0]["size"][2].get<float>(), 80);
    }
}

}  // namespace
