// Railways, freight yards, dams and bridge decks: where the real maps have them, the rules a
// broken one fails, and a round on "peaks" that parks the car on each deck over the river.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/tween/path.h"
#include "tests/support/sim_run.h"
#include "tools/mapbuilder/map_scene.h"
#include "tools/mapbuilder/map_validator.h"

using namespace mapbuilder;
using json = nlohmann::json;

namespace {

// Reads a real map from the game's data. It uses EXPECT because ASSERT returns without a value and
// cannot stand in a function that returns one, so after a failed load the caller goes on with
// whatever was read.
MapDescription load(const std::string& scene) {
    MapDescription m;
    std::vector<std::string> errors;
    EXPECT_TRUE(LoadMap(std::string(GETAWAY_DATA_DIR) + "/maps/" + scene + ".json", m, errors)) << errors.front();
    return m;
}

// Looks among the direct children alone and gives null when there are none or no name matches. The
// pointer leads into o, so the scene has to outlive it.
const json* child(const json& o, const std::string& name) {
    if (o.contains("children"))
        for (const json& c : o["children"])
            if (c["name"] == name) return &c;
    return nullptr;
}

// What a real map's railway should look like: the main line is the first track, and the tracks
// after it count as sidings.
struct RailCase {
    const char* scene;
    const char* railway;
    std::set<std::string> crossed;  // the roads it crosses
    int sidings;
};

// Checks the railway twice: in the geometry, where it must meet its roads level and keep clear of
// buildings, and in the written scene, where the nodes must follow the same line.
TEST(MapWorks, RailwaysLieLevelWithTheRoadsTheyCrossAndGiveTheirTrainsNodes) {
    const RailCase cases[] = {{"winter", "Misty Line", {"Church Road", "Farm Track", "Mill Road"}, 0},
                              {"dtroit", "Freight Line", {"Grand River", "Woodward", "Gratiot"}, 4}};
    for (const RailCase& k : cases) {
        SCOPED_TRACE(k.scene);
        MapDescription m = load(k.scene);
        MapGeometry g(m);
        ASSERT_FALSE(g.tracks().empty());
        EXPECT_EQ(g.tracks().front().name, k.railway);
        EXPECT_EQ(static_cast<int>(g.tracks().size()) - 1, k.sidings);
        std::set<std::string> crossed;
        for (const LevelCrossing& x : g.crossings()) {
            // Crossings of the sidings are left out, since track 0 is the main line.
            if (x.track != 0) continue;
            // A crossing holds the road's index, which is valid for the description that the
            // geometry was built from.
            crossed.insert(m.roads[static_cast<size_t>(x.road)].name);
            EXPECT_NEAR(g.height(x.at), g.trackHeight(x.track, x.at), 0.05f) << "level with the road";
        }
        EXPECT_EQ(crossed, k.crossed);
        // The test takes the centre of each footprint, not its corners, so the 4 m on top of the
        // bed's half width is a margin for the centre.
        for (const Footprint& f : g.buildings()) {
            const Vector2 c = (f.min + f.max) * 0.5f;
            EXPECT_GT(g.distanceToTrack(c), kBedHalf + 4) << "no building on the line";
            EXPECT_FALSE(g.inYard(c));
        }

        // The scene gives each track its nodes at the rail heads, 20 m apart at most, end to
        // end, and its crossings.
        json scene = WriteScene(g);
        const json* railways = nullptr;
        for (const json& o : scene["objects"])
            if (o["name"] == "Railways") railways = &o;
        ASSERT_NE(railways, nullptr);
        const json* line = child(*railways, k.railway);
        ASSERT_NE(line, nullptr);
        const json& nodes = (*child(*line, "Track"))["children"];
        ASSERT_GE(nodes.size(), 2u);
        const std::vector<Vector2>& pts = g.tracks().front().points;
        // Drops the height: a node's position is x, y, z, while the track's points are x, z in
        // plan.
        auto xz = [](const json& n) { return Vector2{n["position"][0].get<float>(), n["position"][2].get<float>()}; };
        // The first and last nodes must sit on the line's own ends, so that no stretch of it is
        // left without nodes.
        EXPECT_LT((xz(nodes.front()) - pts.front()).magnitude(), 0.1f);
        EXPECT_LT((xz(nodes.back()) - pts.back()).magnitude(), 0.1f);
        for (size_t i = 0; i < nodes.size(); ++i) {
            const Vector2 p = xz(nodes[i]);
            EXPECT_NEAR(nodes[i]["position"][1].get<float>(), g.height(p) + kRailTop, 0.02f);
            if (i > 0) {
                // The extra centimetre allows for rounding in a spacing of exactly 20 m.
                EXPECT_LE((p - xz(nodes[i - 1])).magnitude(), 20.01f);
            }
        }
        ASSERT_NE(child(*line, "Crossings"), nullptr);
        // The set above holds a road once however often it is crossed, so this also requires one
        // crossing object per road and no more.
        EXPECT_EQ((*child(*line, "Crossings"))["children"].size(), k.crossed.size());
    }
}

TEST(MapWorks, TheYardsContainersAreSolidAndStandClearOfItsSidings) {
    MapDescription m = load("dtroit");
    MapGeometry g(m);
    ASSERT_EQ(m.yards.size(), 1u);
    const FreightYard& yard = m.yards.front();
    int stacks = 0;
    for (const SolidBox& b : g.boxes()) {
        // rfind with position 0 can match at the start alone, which makes this a test for the
        // prefix.
        if (b.chunk.rfind("Containers", 0) != 0) continue;
        ++stacks;
        const Vector2 c{b.center.x, b.center.z};
        EXPECT_TRUE(g.inYard(c));
        // Adding half the stack's z size makes its near side, not just its centre, clear the bed
        // of a siding that runs along x.
        EXPECT_GT(g.distanceToTrack(c), kBedHalf + b.size.z * 0.5f) << "clear of the sidings";
    }
    // Without this the loop above would pass even if the yard had no containers.
    EXPECT_GT(stacks, 0);
    for (const MeshChunk& c : g.chunks())
        if (c.name.rfind("Containers", 0) == 0) {
            EXPECT_TRUE(c.collider);
        }
    EXPECT_TRUE(g.inYard((yard.min + yard.max) * 0.5f));
}

// The river runs under each deck; the car drives on it, out of the water.
TEST(MapWorks, BridgeDecksCarryTheirRoadsOverTheRiverAndTheDamSpansIt) {
    MapDescription m = load("peaks");
    MapGeometry g(m);
    std::set<std::string> bridged;
    for (const BridgeDeck& d : g.decks()) {
        const Road& road = m.roads[static_cast<size_t>(d.road)];
        bridged.insert(road.name);
        // The middle of the deck is where the checks below tell the two heights apart: height()
        // gives the river's bed, under the water, and groundHeight() the deck, road.deck metres
        // above it. The point is over water yet not in it.
        const Vector2 mid{(d.from.x + d.to.x) * 0.5f, (d.from.z + d.to.z) * 0.5f};
        EXPECT_TRUE(g.onDeck(mid)) << road.name;
        EXPECT_TRUE(g.overWater(mid)) << road.name;
        EXPECT_FALSE(g.inWater(mid)) << road.name;
        EXPECT_LT(g.height(mid), g.waterLevel()) << "the water runs under " << road.name;
        EXPECT_NEAR(g.groundHeight(mid), g.waterLevel() + road.deck, 0.2f) << road.name;
    }
    EXPECT_EQ(bridged, (std::set<std::string>{"Bridge Road", "Dam Road"}));

    ASSERT_EQ(m.dams.size(), 1u);
    const Dam& dam = m.dams.front();
    // The ends must stand on dry ground, or the river could pass round the dam.
    EXPECT_FALSE(g.overWater(dam.from));
    EXPECT_FALSE(g.overWater(dam.to));
    // One single box has to do it: its top at the crest or higher, with 1 cm for rounding, and its
    // bottom below the ground at the dam's middle.
    bool wall = false;
    for (const SolidBox& b : g.boxes())
        wall |= b.chunk == "Dams" && b.center.y + b.size.y * 0.5f >= g.waterLevel() + dam.top - 0.01f &&
                b.center.y - b.size.y * 0.5f < g.height((dam.from + dam.to) * 0.5f);
    EXPECT_TRUE(wall) << "a solid wall from below the river's bed to its crest";
}

// A small map whose works pass; each case breaks one.
json worksMap() {
    // The brook covers x from 785 to 815. High Street bridges it, the weir reaches over it from
    // 760 to 840, and the railway stops short at 700 after crossing Cross Road squarely at (300,
    // 300).
    return json::parse(R"({
      "scene": "works", "size": 1000, "cell": 25,
      "roads": [{"name": "High Street", "width": 12, "points": [[50, 500], [950, 500]], "bridge": true},
                {"name": "Cross Road", "width": 12, "points": [[300, 50], [300, 950]]}],
      "rivers": [{"name": "Brook", "width": 30, "depth": 4, "points": [[800, 0], [800, 1000]]}],
      "railways": [{"name": "Branch Line", "points": [[60, 300], [700, 300]]}],
      "dams": [{"name": "Weir", "from": [760, 700], "to": [840, 700]}],
      "yards": [{"name": "Depot", "rect": [100, 100, 400, 200], "tracks": 2}]
    })");
}

// Runs CheckWorks alone and not the whole validator, so this map needs no spots, spawns or exits.
// Faults are joined as "what: rule"; reading errors are returned in their place if the document
// fails.
std::vector<std::string> worksFaults(const json& doc) {
    MapDescription m;
    std::vector<std::string> errors;
    if (!ParseMap(doc.dump(), "works.json", m, errors)) return errors;
    MapGeometry g(m);
    std::vector<std::string> out;
    CheckWorks(g, [&](const std::string& what, const std::string& rule) { out.push_back(what + ": " + rule); });
    return out;
}

TEST(MapWorks, EachRuleRefusesItsBrokenMap) {
    auto faults = worksFaults(worksMap());
    EXPECT_TRUE(faults.empty()) << faults.front();
    // The hill sits right on the level crossing at (300, 300). It serves two cases: the line gets
    // steeper than 4%, and the road no longer lies level with it.
    const json hill = json::array({{{"at", {300, 300}}, {"radius", 60}, {"height", 15}}});
    struct Case {
        std::function<void(json&)> breakIt;
        const char* message;
    };
    // Some cases in numbers: the lane climbs 50 m in z over 600 m in x, so it meets the line at x
    // = 340 at just under 5 degrees, given as 4. A dam from x = 795 starts in the brook, and one
    // from 600 to 700 misses it. A yard 20 m deep is short of 37 m.
    const Case cases[] = {
        {[](json& m) { m["railways"][0]["points"] = {{60, 300}, {70, 300}}; }, "railway \"Branch Line\": is shorter than 20 m"},
        {[](json& m) { m["railways"][0]["points"] = {{60, 300}, {900, 300}}; },
         "railway \"Branch Line\" at (790, 300): runs into water; a track crosses none"},
        {[&](json& m) { m["hills"] = hill; }, "steeper than the map's limit of 4% for tracks"},
        {[&](json& m) { m["hills"] = hill; },
         "railway \"Branch Line\" crossing road \"Cross Road\" at (300, 300): the road lies "},
        {[](json& m) { m["roads"].push_back({{"name", "Lane"}, {"points", {{100, 280}, {700, 330}}}}); },
         "crossing road \"Lane\" at (340, 300): meets the road at 4 degrees; a level crossing needs 30 or more"},
        {[](json& m) { m["roads"][1]["bridge"] = true; }, "road \"Cross Road\": is a bridge but crosses no water"},
        {[](json& m) { m["dams"][0]["from"] = {795, 700}; }, "dam \"Weir\": does not reach dry ground at both ends"},
        {[](json& m) { m["dams"][0]["from"] = {600, 700}, m["dams"][0]["to"] = {700, 700}; },
         "dam \"Weir\": stands across no water"},
        {[](json& m) { m["yards"][0]["rect"] = {100, 100, 400, 120}; },
         "yard \"Depot\": is too small for its 2 sidings: it needs 60 m by 37 m"},
    };
    for (const Case& c : cases) {
        json doc = worksMap();
        c.breakIt(doc);
        auto faults = worksFaults(doc);
        bool found = false;
        for (const std::string& f : faults) found |= f.find(c.message) != std::string::npos;
        // Lists every fault that came up, since the first one may belong to another rule than the
        // case's.
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(found) << c.message << all;
    }
}

// In a round on "peaks" the car is put on each deck and drives on: over the river on the
// deck and down the ramp on the far bank, on the road all the way.
// Traffic lays its markers and cars by rays down from its path's curve, so the curve must run
// over the road all along it: over a deck and up a hill between two nodes too.
TEST(MapWorks, EveryTrafficPathRunsOverItsRoad) {
    for (const char* scene : {"desert", "winter", "peaks", "dtroit", "vegas", "arena", "tutorial"}) {
        MapDescription m = load(scene);
        MapGeometry g(m);
        const json written = WriteScene(g);
        const json* traffic = nullptr;
        for (const json& o : written["objects"])
            if (o["name"] == "Traffic") traffic = &o;
        ASSERT_NE(traffic, nullptr) << scene;
        for (const json& path : (*traffic)["children"]) {
            // The nodes are the curve's control points, read back from the written scene, so the
            // test sees the same path that is stored for the game.
            std::vector<eng::Vector3> nodes;
            for (const json& n : path["children"])
                nodes.push_back({n["position"][0].get<float>(), n["position"][1].get<float>(), n["position"][2].get<float>()});
            // Takes 1001 points with both ends included, because a curve can dip below a deck or a
            // hilltop between nodes that are themselves high enough.
            for (int i = 0; i <= 1000; ++i) {
                const eng::Vector3 p = eng::Paths::PointOnPath(nodes, i / 1000.0f);
                // groundHeight counts a deck as ground, so over a bridge the curve is measured
                // against the deck and not the river's bed.
                const float road = g.groundHeight({p.x, p.z});
                ASSERT_GT(p.y, road + 0.5f) << scene << " " << path["name"] << " at " << p.x << ", " << p.z
                                            << ": curve " << p.y << ", road " << road;
            }
        }
    }
}

// The Bridge Road's traffic shares the deck: it must keep to its lane there, not turn back
// under the deck to markers it cannot reach and into the player.
TEST(MapWorks, OnPeaksTheCarDrivesOverEachDeck) {
    const std::string print = " print tag:Player:Transform.position,tag:Player:Hitpoints.dead\n";
    std::string script = "10 key down space\n";
    // The first deck starts at frame 90: the car is placed, space is let go at 95, the state is
    // printed at 100, 150, 200 and 260, and space goes down again at 261. The second deck repeats
    // this from 270 and ends at 441, inside the 451 frames.
    for (int deck = 0, start = 90; deck < 2; ++deck, start += 180) {
        script += std::to_string(start) + " place tag:Player at tag:BridgeDeck#" + std::to_string(deck) + "\n";
        script += std::to_string(start + 5) + " key up space\n";
        for (int t : {10, 60, 110, 170}) script += std::to_string(start + t) + print;
        script += std::to_string(start + 171) + " key down space\n";
    }
    const test::SimRun run = test::RunSim(script, {"--scene", "peaks", "--frames", "451", "--every", "1000"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_GE(run.rows.size(), 8u) << run.out;
    MapDescription m = load("peaks");
    MapGeometry g(m);
    // The script picks decks by tag number and the checks by index in decks(), so the two orders
    // have to agree.
    ASSERT_EQ(g.decks().size(), 2u);
    for (size_t deck = 0; deck < 2; ++deck) {
        const BridgeDeck& d = g.decks()[deck];
        Vector2 p;
        // Four prints per deck put the first deck's rows at 0 to 3 and the second's at 4 to 7.
        // Changing the list of print frames above means changing this 4 too.
        for (size_t r = deck * 4; r < deck * 4 + 4; ++r) {
            const json& at = run.rows[r]["tag:Player:Transform.position"];
            p = {at[0].get<float>(), at[2].get<float>()};
            EXPECT_NEAR(at[1].get<float>(), g.groundHeight(p), 1.5f) << "on the road\n" << run.out;
            EXPECT_GT(at[1].get<float>(), g.waterLevel() + 1) << "out of the river\n" << run.out;
            EXPECT_EQ(run.rows[r]["tag:Player:Hitpoints.dead"], false) << run.out;
        }
        // After the loop p holds the last print, 170 frames after placing. The check takes d.to as
        // the far end, in the direction of growing x.
        EXPECT_GT(p.x, d.to.x + 10) << "over the river to the far bank\n" << run.out;
    }
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
}

}  // namespace
