/*
 * Breaks a small good map one rule at a time and checks that the map reader or the validator
 * answers with the expected wording. A JSON document goes through ParseMap into a MapDescription,
 * MapGeometry is built from that, and ValidateMap or WriteScene works on the geometry, so a fault
 * found in reading ends the path early. Messages are matched by substring, which makes their
 * wording part of what is tested. The people test installs a nav mesh shared through eng::NavMesh,
 * so it sets the mesh before asking who stands off it and clears it at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/nav/navmesh.h"
#include "tools/mapbuilder/level_nav.h"
#include "tools/mapbuilder/map_people.h"
#include "tools/mapbuilder/map_scene.h"
#include "tools/mapbuilder/map_validator.h"

using namespace mapbuilder;
using json = nlohmann::json;

namespace {

// A small map that passes every rule; each case below breaks one.
json goodMap() {
    // The distances matter to the cases: Shop to Park is 300 m, inside the 80 to 500 m band, and
    // Park Gate is about 36 m from Park, inside its 60 m. Shop and Park lie 10 m off High Street's
    // centre line. With one spot and one destination the counts are just even, so one more spot
    // breaks them.
    return json::parse(R"({
      "scene": "tiny", "size": 1000, "cell": 25,
      "roads": [{"name": "High Street", "width": 12, "points": [[50, 500], [950, 500]]},
                {"name": "Cross Road", "width": 12, "points": [[500, 50], [500, 950]]}],
      "spots": [{"name": "Shop", "at": [300, 510]}],
      "destinations": [{"name": "Park", "at": [600, 510]}],
      "escapeZones": [{"name": "Park Gate", "at": [620, 540]}],
      "spawns": [{"name": "Start", "at": [480, 500]}],
      "exits": [{"name": "North Exit", "at": [500, 940]}],
      "helicopterHome": [900, 400, 900]
    })");
}

// Returns the reader's errors when the document does not parse and the validator's otherwise, so
// an empty result means that both steps passed. A break that stops the reader first yields its
// message in place of the rule's.
std::vector<std::string> validate(const json& doc) {
    MapDescription m;
    std::vector<std::string> errors;
    if (!ParseMap(doc.dump(), "tiny.json", m, errors)) return errors;
    MapGeometry g(m);
    return ValidateMap(g);
}

// Each case edits its own copy of the good map and must bring out its message. Moving an entry in
// goodMap can therefore change the coordinates and counts that the messages below quote.
TEST(MapValidator, EachRuleRefusesItsBrokenMap) {
    struct Case {
        const char* rule;
        std::function<void(json&)> breakIt;
        const char* message;
    };
    // The first cases in numbers: Park at (340, 510) is 40 m from Shop, under the 80 m minimum; a
    // second spot leaves one destination for two; Park Gate at (900, 900) is about 492 m from
    // Park, far over 60 m.
    std::vector<Case> cases = {
        {"destination band", [](json& m) { m["destinations"][0]["at"] = json::array({340, 510}); },
         "spot \"Shop\": no destination within 80 to 500 m"},
        {"enough destinations", [](json& m) { m["spots"].push_back({{"name", "Bar"}, {"at", {700, 510}}}); },
         "has 1 destinations for 2 robbery spots"},
        {"escape zone near a destination", [](json& m) { m["escapeZones"][0]["at"] = json::array({900, 900}); },
         "escape zone \"Park Gate\": not within 60 m of a destination"},
        {"spawn over ground", [](json& m) { m["spawns"][0]["at"] = json::array({0.5, 500}); },
         "spawn \"Start\": does not stand over open ground"},
        {"police rings find ground",
         [](json& m) {
             // The lake is 300 m wide about x = 150, so it covers x from 0 to 300, and the
             // causeway runs up its middle. Most of a 69 m ring round the road's point (150, 200)
             // thus falls on water.
             m["rivers"] = json::array({{{"name", "Lake"}, {"width", 300}, {"depth", 4}, {"points", {{150, 150}, {150, 850}}}}});
             m["roads"].push_back({{"name", "Causeway"}, {"width", 10}, {"points", {{150, 200}, {150, 800}}}});
         },
         "road \"Causeway\" at (150, 200): a police ring of 69 m finds too little ground"},
        {"helicopter home clear", [](json& m) { m["helicopterHome"] = json::array({900, 5, 900}); },
         "helicopter home: lies in or near the ground"},
        {"open road ahead of a spawn",
         [](json& m) { m["props"] = json::array({{{"kind", "fence"}, {"at", {480, 530}}}}); },
         "spawn \"Start\": something stands on the road within 60 m ahead"},
        {"known decor pieces",
         [](json& m) { m["decor"] = {{"pieces", {{{"name", "Statue"}, {"kind", "statue"}, {"at", {300, 300}}}}}}; },
         "decor piece \"Statue\": has the unknown kind \"statue\""},
        {"a ferry glides on water",
         [](json& m) {
             // The ferry shares the pond's centre, but its radius is 200 m against the pond's 120
             // m, which puts its course 80 m beyond the shore.
             m["lakes"] = json::array({{{"name", "Pond"}, {"at", {250, 250}}, {"radius", 120}, {"depth", 4}}});
             m["decor"] = {{"pieces", {{{"name", "Ferry"}, {"kind", "ferry"}, {"at", {250, 250}}, {"heading", 90}, {"radius", 200}}}}};
         },
         "decor piece \"Ferry\": is a ferry that does not glide on water"},
        {"known prop kinds",
         [](json& m) { m["props"] = json::array({{{"name", "Statue"}, {"kind", "statue"}, {"at", {300, 300}}}}); },
         "prop \"Statue\": has the unknown kind \"statue\""},
        {"exits reachable by road", [](json& m) { m["exits"][0]["at"] = json::array({900, 900}); },
         "exit \"North Exit\": is not reachable by road from the spawn"},
        {"raider camp has cars", [](json& m) { m["raiderNests"] = json::array({{{"name", "Camp"}, {"at", {700, 700}}}}); },
         "raider nest \"Camp\": has no cars to wake"},
        {"raider cars are raiders",
         [](json& m) {
             // The car stands 5 m from the camp's centre, so its kind is what is at fault and not
             // its place. It has no name, and the message falls back on its index, counted from 0.
             m["raiderNests"] = json::array(
                 {{{"name", "Camp"}, {"at", {700, 700}}, {"cars", {{{"kind", "Police_Light"}, {"at", {705, 700}}}}}}});
         },
         "raider nest \"Camp\" car \"0\": has the unknown kind \"Police_Light\""},
        {"raider cars stand in their camp",
         [](json& m) {
             // Here the kind is a good one and the place is wrong: (700, 800) is 100 m from the
             // camp's centre.
             m["raiderNests"] = json::array(
                 {{{"name", "Camp"}, {"at", {700, 700}}, {"cars", {{{"kind", "Raider_Buggy"}, {"at", {700, 800}}}}}}});
         },
         "raider nest \"Camp\" car \"0\": stands more than 25 m outside its camp"},
        {"spots reachable by road", [](json& m) { m["spots"][0]["at"] = json::array({300, 700}); },
         "spot \"Shop\": is not reachable by road from the spawn"},
        {"destinations reachable by road", [](json& m) { m["destinations"][0]["at"] = json::array({700, 300}); },
         "destination \"Park\": is not reachable by road from the spawn"},
        {"roads within the grade limit",
         [](json& m) { m["hills"] = json::array({{{"at", {700, 500}}, {"radius", 60}, {"height", 30}}}); },
         "road \"High Street\" at (650, 500): rises 54%, steeper than the map's limit of 35%"},
        {"spots clear of buildings",
         [](json& m) {
             // The lot size equals the side of the 100 m rectangle and fill is 1, so a single lot
             // takes up the district, and the spot is moved to its exact middle at (300, 560).
             m["spots"][0]["at"] = json::array({300, 560});
             m["districts"] = json::array({{{"rect", {250, 510, 350, 610}}, {"lotSize", 100}, {"fill", 1}}});
         },
         "spot \"Shop\": stands in or against a building"},
        {"inside the arena's wall", [](json& m) { m["arena"] = {{"at", {500, 500}}, {"radius", 150}}; },
         "spot \"Shop\": lies outside the arena's wall"},
        {"traffic on the roads",
         [](json& m) {
             // The first leg at z = 504 keeps to High Street, which is 12 m wide and reaches z =
             // 506. The path then turns up x = 400, where no road runs, and the fault is named at
             // (400, 514), 8 m past the road's edge.
             m["traffic"] = json::array({{{"name", "Shortcut"}, {"points", {{100, 504}, {400, 504}, {400, 800}}}}});
         },
         "traffic path \"Shortcut\" at (400, 514): leaves the roads"},
        {"traffic path long enough",
         [](json& m) { m["traffic"] = json::array({{{"name", "Stub"}, {"points", {{100, 504}, {115, 504}}}}}); },
         "traffic path \"Stub\": is shorter than 20 m"},
        {"parking on open ground",
         [](json& m) { m["parked"] = json::array({{{"name", "Kerb"}, {"at", {1, 504}}}}); },
         "parking spot \"Kerb\": does not stand on open ground"},
        {"people in a district the map has",
         [](json& m) { m["people"] = {{"districts", {{{"district", "Nowhere"}, {"pedestrians", 3}}}}}; },
         "people of district \"Nowhere\": the map has no such district"},
        {"officers on open ground",
         [](json& m) { m["people"] = {{"officers", {{{"name", "Sarge"}, {"at", {1, 504}}}}}}; },
         "officer \"Sarge\": does not stand on open ground"},
    };
    // The unbroken map has to come out without faults first; otherwise a case could find its
    // message without its break having caused it.
    EXPECT_TRUE(validate(goodMap()).empty());
    for (const Case& k : cases) {
        // A fresh copy for each case keeps one break from carrying over into the next.
        json m = goodMap();
        k.breakIt(m);
        auto errors = validate(m);
        bool found = false;
        // The whole list is searched, because one break may set off further rules: Park moved to
        // (340, 510) also ends up about 282 m from its escape zone.
        for (auto& e : errors) found |= e.find(k.message) != std::string::npos;
        // A failure shows the first error that did come, or says that there was none, which tells
        // a reworded message from a rule that stayed silent.
        EXPECT_TRUE(found) << k.rule << ": got " << (errors.empty() ? std::string("no fault") : errors.front());
    }
}

// A camp becomes its trigger with the nest, its sleeping cars as members and its gunmen; a
// countdown, where the map asks for one, shows on its own text before the chase camera and
// beeps.
TEST(MapBuilder, WritesTheRaiderCampsAndTheStartCountdown) {
    // The good map gets one camp with a car 5 m to one side and a gunman 5 m to the other. Neither
    // has a name, so the scene has to make up their names from the camp's.
    json doc = goodMap();
    doc["startCountdown"] = true;
    doc["raiderNests"] = json::array({{{"name", "Camp"},
                                       {"at", {700, 700}},
                                       {"cars", {{{"kind", "Raider_Buggy"}, {"at", {705, 700}}}}},
                                       {"shooters", {{{"at", {695, 700}}}}}}});
    MapDescription m;
    std::vector<std::string> errors;
    // The test stops here if reading fails, since the scene below would be written from a
    // half-filled description. The text after << is evaluated on failure alone, so errors.front()
    // is not called on the empty list of a good run.
    ASSERT_TRUE(ParseMap(doc.dump(), "tiny.json", m, errors)) << errors.front();
    EXPECT_TRUE(ValidateMap(MapGeometry(m)).empty());
    const json scene = WriteScene(MapGeometry(m));
    // Searches depth first and gives null when the name is not found. It returns a copy because
    // value() hands back the children as a temporary, into which a reference would dangle. It is a
    // std::function so that the lambda can call itself. Const operator[] does not add missing
    // keys, so the objects it passes need a "name".
    std::function<json(const json&, const std::string&)> find = [&](const json& list, const std::string& name) {
        for (const json& o : list) {
            if (o["name"] == name) return o;
            if (json c = find(o.value("children", json::array()), name); !c.is_null()) return c;
        }
        return json();
    };
    auto object = [&](const std::string& name) { return find(scene["objects"], name); };
    // Takes the first component of the given type, or null if the object has none. An object that
    // was not found is itself null, and value() throws on that, so a missing object shows up as an
    // exception and not as a missing component.
    auto component = [](const json& o, const char* type) {
        for (const json& c : o.value("components", json::array()))
            if (c["type"] == type) return c;
        return json();
    };
    const json nest = component(object("Camp"), "RaiderNest");
    ASSERT_FALSE(nest.is_null());
    // The nest refers to its cars by object name, so this ref has to agree with the name looked up
    // two checks below. Scene names count from 1, while the validator's messages count cars from
    // 0.
    EXPECT_EQ(nest["members"], json::array({{{"ref", "CampCar1"}}}));
    // The document gives the camp no value, so 300 is the default.
    EXPECT_EQ(nest["value"], 300);
    EXPECT_FALSE(component(object("Camp"), "SphereCollider").is_null());
    // Here operator[] works on a non-const temporary, so if the car were missing the comparison
    // would meet null and fail without throwing.
    EXPECT_EQ(object("CampCar1")["template"], "Raider_Buggy");
    EXPECT_EQ(object("CampGunman1")["template"], "RaiderShooter");
    const json countdown = component(object("StartCountdown"), "AlertCops");
    ASSERT_FALSE(countdown.is_null());
    EXPECT_EQ(countdown["myClip"], "countdown_beep");
    // The reference spells out the parents down to the text object, joined by slashes. Renaming or
    // moving an object on the way to the camera changes this path.
    EXPECT_EQ(countdown["myText"]["ref"], "maincamRoot/Tilt/CameraSetting/shakeLayer/Main Camera/StartCountdown");
    EXPECT_FALSE(component(object("StartCountdown"), "TextMesh").is_null());
    // The counter-check: the same map without the key writes no countdown. Assigning m = {} hands
    // ParseMap a blank description, so the flag from the first reading cannot linger.
    doc.erase("startCountdown");
    ASSERT_TRUE(ParseMap(doc.dump(), "tiny.json", m = {}, errors));
    EXPECT_TRUE(find(WriteScene(MapGeometry(m))["objects"], "StartCountdown").is_null());
}

// The hill that makes High Street too steep is cut through once the road is graded: the road
// keeps to the limit and runs below the hill's top.
TEST(MapValidator, AGradedRoadIsCutAndFilledToTheMapsLimit) {
    json doc = goodMap();
    // The hill's top lies right on High Street's centre line at (700, 500), 30 m up.
    doc["hills"] = json::array({{{"at", {700, 500}}, {"radius", 60}, {"height", 30}}});
    doc["roads"][0]["graded"] = true;
    // This is stricter than the 35% that the good map, which sets no limit of its own, is held to
    // in the case above.
    doc["maxRoadGrade"] = 0.2;
    MapDescription m;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseMap(doc.dump(), "tiny.json", m, errors));
    MapGeometry g(m);
    // Looks for grade faults alone, known by the word "rises"; faults of other rules do not fail
    // this test.
    for (const std::string& e : ValidateMap(g)) EXPECT_EQ(e.find("rises"), std::string::npos) << e;
    // At 20% a road gains 12 m over the hill's 60 m radius, well under its 30 m top. The two
    // bounds leave room for how the cut and fill are shared out, but rule out both an uncut hill
    // and a flat road.
    EXPECT_LT(g.height({700, 500}), 25.0f) << "cut into the hill";
    EXPECT_GT(g.height({700, 500}), 5.0f) << "but not down to the plain";
}

// Reading has to fail here, before any geometry is built. An entry is named by its section and
// index, with its quoted name added when it has one: roads 0, but spots 0 "A". A road with a
// single point counts as having no points.
TEST(MapValidator, BadDescriptionsNameTheEntry) {
    struct Case {
        const char* json;
        const char* message;
    };
    std::vector<Case> cases = {
        {R"({"scene": "x", "spots": [{"name": "A"}]})", "spots 0 \"A\": needs \"at\""},
        {R"({"scene": "x", "roads": [{"width": 8, "points": [[0, 0]]}]})", "roads 0: needs \"points\""},
        {R"({"scene": "x", "ground": [{"tag": "Lava", "rect": [0, 0, 1, 1]}]})", "ground 0: tag must be"},
        {R"({"scene": "x", "colour": 1})", "unknown key \"colour\""},
        {R"({"size": 500})", "needs a \"scene\" name"},
        {R"({"scene": )", "does not parse"},
    };
    for (const Case& k : cases) {
        MapDescription m;
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseMap(k.json, "bad.json", m, errors)) << k.json;
        bool found = false;
        for (auto& e : errors) found |= e.find(k.message) != std::string::npos;
        EXPECT_TRUE(found) << k.json << ": " << (errors.empty() ? "" : errors.front());
    }
}

// Files that used to crash the builder, hang it or fill its memory: each is refused on
// reading with one line naming the entry.
TEST(MapValidator, BadFilesAreRefusedWithOneLineNamingTheEntry) {
    struct Case {
        const char* file;
        const char* message;
    };
    // The first file fails in the JSON parser, where no entry is known yet, so its line carries
    // the file name. The others parse and fail on an entry, which is named by section and index.
    // Their maps are 600 m wide, as the quoted limits show.
    const Case cases[] = {
        {"number_overflow.json", "number_overflow.json: does not parse"},
        {"infinite_height.json", "hills 0: height must be a number from -10000 to 10000 m"},
        {"far_district.json", "districts 0 \"Sprawl\": needs \"rect\": [x0, z0, x1, z1] inside the map (0 to 600 m)"},
        {"far_road_point.json", "roads 0 \"Long Road\" point 2: expected [x, z] inside the map (0 to 600 m)"},
        {"far_spot.json", "spots 0 \"Vault\": expected [x, z] inside the map"},
        {"huge_radius.json", "destinations 0 \"Dock\": radius must be a number from 0 to 600 m"},
    };
    for (const Case& k : cases) {
        MapDescription m;
        std::vector<std::string> errors;
        EXPECT_FALSE(LoadMap(std::string(GETAWAY_TEST_DATA_DIR) + "/maps/" + k.file, m, errors)) << k.file;
        // Exactly one error is allowed, so a bad value must not bring follow-up errors with it.
        // The check also guards the errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << k.file;
        EXPECT_NE(errors[0].find(k.message), std::string::npos) << errors[0];
    }
}

// About 4000 m of High Street ends up outside the 1000 m map, and the validator must sum that up
// in one line, not repeat it along the road.
TEST(MapValidator, RoadLeavingTheMapIsOneFault) {
    MapDescription m;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseMap(goodMap().dump(), "tiny.json", m, errors));
    m.roads[0].points.push_back({5000, 500});  // past the reader's check, as a map made in code can be
    MapGeometry g(m);
    int lines = 0;
    // The comparison adds 1 for each line with the phrase and 0 for others, so faults of other
    // rules do not disturb the count.
    for (const std::string& e : ValidateMap(g)) lines += e.find("lies outside the map") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace

// Pedestrian waypoints and people go along the district's sidewalks, on the map's own nav
// mesh; on a mesh that misses them each one is named.
TEST(MapBuilder, PeopleStandOnTheSidewalksOnTheNavMeshAndAreNamedWhereTheyAreOff) {
    json doc = goodMap();
    // The district is a 160 m square about the crossing at (500, 500), so both roads pass through
    // its middle. A fill of 0 asks for no buildings on the lots.
    doc["districts"] = json::array({{{"name", "Centre"}, {"rect", {420, 420, 580, 580}}, {"lotSize", 40}, {"fill", 0}}});
    doc["people"] = {{"waypointEvery", 30}, {"districts", {{{"district", "Centre"}, {"pedestrians", 3}, {"posers", 1}}}}};
    MapDescription m;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseMap(doc.dump(), "tiny.json", m, errors)) << errors.front();
    MapGeometry g(m);
    EXPECT_TRUE(ValidateMap(g).empty());
    const std::vector<PeopleSpot> waypoints = PeopleWaypoints(g), placed = PeoplePlaced(g);
    // Both roads run 160 m through the district, so at 30 m steps eight waypoints is a low floor.
    // The people are exact: 3 pedestrians and 1 poser make 4.
    ASSERT_GE(waypoints.size(), 8u);
    ASSERT_EQ(placed.size(), 4u);
    for (const PeopleSpot& w : waypoints) {
        // The roads are 12 m wide, so 6 m from the centre line is the edge, and the upper bound
        // keeps waypoints within 6 m of it.
        const float off = g.distanceToRoad({w.at.x, w.at.z});
        EXPECT_GT(off, 6) << w.name << " stands beside the road, not on it";
        EXPECT_LT(off, 12) << w.name;
    }
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    WalkableTriangles(g, vertices, triangles);
    eng::NavMeshData nav;
    // Builds from the map's own walkable surface with the level's settings, so the people are
    // judged on the mesh the level would get.
    ASSERT_TRUE(eng::NavMeshData::Build(vertices, triangles, LevelNavSettings(), nav));
    // PeopleOffNavMesh takes no mesh as an argument; it works on the one in use, which therefore
    // has to be set first.
    eng::NavMesh::Use(nav);
    EXPECT_TRUE(PeopleOffNavMesh(g).empty());
    // A mesh far from the town: every waypoint and person is refused by name.
    eng::NavMesh::Build({{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}}, {0, 2, 1, 0, 3, 2});
    const std::vector<std::string> off = PeopleOffNavMesh(g);
    // The 40 m square at the map's corner is far from the district, which starts at 420, so the
    // count must be one line per waypoint and person. Waypoints come first in the list, which the
    // check on front() relies on.
    EXPECT_EQ(off.size(), waypoints.size() + placed.size());
    EXPECT_NE(off.front().find("waypoint \"Centre_Waypoint_1\""), std::string::npos) << off.front();
    EXPECT_NE(off.back().find("lies off the nav mesh"), std::string::npos) << off.back();
    // The mesh in use outlives this test, so it is dropped to keep later tests in the process from
    // seeing it.
    eng::NavMesh::Clear();
}
