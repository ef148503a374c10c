/*
 * Turns a map's bridges and river jumps into scene data, and checks that the bridges are well
 * placed and that no listed place depends on one. The check and the scene data take a bridge's
 * ends from the same function, so both see the same banks. For the check, the road network is
 * walked twice, with and without the bridges as links, and the two results are compared.
 */
#include "tools/mapbuilder/map_bridges.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/core/typeinfo.h"

namespace mapbuilder {

using json = nlohmann::json;

namespace {

constexpr float kEndReach = 15;  // a road ending this close to a bridge's end runs onto it

std::string label(const Bridge& b, size_t i) {
    return "bridge \"" + (b.name.empty() ? std::to_string(i) : b.name) + "\"";
}

// Gives the index of the nearest road, or -1 when it is farther off than kEndReach, so callers
// must test for a negative before using it as an index.
int roadAt(const MapGeometry& g, Vector2 p) {
    int road = -1;
    return g.distanceToRoad(p, &road) <= kEndReach ? road : -1;
}

json v3(Vector3 v) {
    auto r = [](float f) { return std::round(f * 100.0f) / 100.0f; };
    return json::array({r(v.x), r(v.y), r(v.z)});
}

// Only draws: it has no collider, so what a car drives on comes from the deck's own BoxCollider.
json box(const char* name, Vector3 at, Vector3 size, const char* color) {
    return {{"name", name},
            {"position", v3(at)},
            {"scale", v3(size)},
            {"components", json::array({{{"type", "MeshFilter"}, {"mesh", "box"}},
                                        {{"type", "MeshRenderer"}, {"materials", json::array({color})}}})}};
}

}  // namespace

// Heading is in degrees, 0 along +z and 90 along +x. A bridge at (100, 50), 40 long with heading
// 90, has its ends at (80, 50) and (120, 50).
std::pair<Vector2, Vector2> BridgeEnds(const Bridge& b) {
    const float h = b.heading * eng::kDeg2Rad;
    const Vector2 half = Vector2{std::sin(h), std::cos(h)} * (b.length * 0.5f);
    return {b.at - half, b.at + half};
}

// Walks breadth first from the road nearest the first spawn and returns the indexes of the roads
// it can get to. Without a spawn or a road the set is empty.
std::set<int> ReachedRoads(const MapGeometry& g, bool overBridges) {
    const MapDescription& m = g.map();
    if (m.spawns.empty() || m.roads.empty()) return {};
    // A copy, so the bridge links added below stay out of the geometry's own road links.
    auto links = g.roadLinks();
    if (overBridges)
        for (const Bridge& b : m.bridges) {
            auto [a, z] = BridgeEnds(b);
            const int ra = roadAt(g, a), rz = roadAt(g, z);
            // A bridge joins nothing when an end has no road near it, or when both ends meet the
            // same road.
            if (ra < 0 || rz < 0 || ra == rz) continue;
            links[static_cast<size_t>(ra)].push_back(rz);
            links[static_cast<size_t>(rz)].push_back(ra);
        }
    int start = -1;
    g.distanceToRoad(m.spawns.front().at, &start);
    std::set<int> reached{start};
    std::queue<int> todo;
    todo.push(start);
    while (!todo.empty()) {
        const int r = todo.front();
        todo.pop();
        // insert tells whether the road is new; queueing only new ones makes the walk end on road
        // loops.
        for (int n : links[static_cast<size_t>(r)])
            if (reached.insert(n).second) todo.push(n);
    }
    return reached;
}

void CheckBridges(const MapGeometry& g, float roadReach, const BridgeFail& fail) {
    const MapDescription& m = g.map();
    if (m.bridges.empty()) return;
    for (size_t i = 0; i < m.bridges.size(); ++i) {
        auto [a, z] = BridgeEnds(m.bridges[i]);
        // The map's edge is tested first, so a bridge gets one of these faults at most. The second
        // needs the middle in water and both ends dry.
        if (!g.inside(a, 1) || !g.inside(z, 1)) fail(label(m.bridges[i], i), "lies outside the map");
        else if (!g.inWater(m.bridges[i].at) || g.inWater(a) || g.inWater(z))
            fail(label(m.bridges[i], i), "does not span its water from bank to bank");
    }
    const std::set<int> withBridges = ReachedRoads(g, true), without = ReachedRoads(g, false);
    auto check = [&](const char* kind, const std::vector<Place>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            int road = -1;
            if (g.distanceToRoad(list[i].at, &road) > roadReach) continue;  // the reach walk names it
            // Faulted only when the bridges make the difference. A place whose road neither walk
            // reaches is passed over here.
            if (withBridges.count(road) && !without.count(road))
                fail(std::string(kind) + " \"" + (list[i].name.empty() ? std::to_string(i) : list[i].name) + "\"",
                     "can be reached only over a breakable bridge");
        }
    };
    check("spot", m.spots);
    check("destination", m.destinations);
    check("exit", m.exits);
}

// Gives null when the map has no bridges or no BreakableBridge type is registered, so the caller
// must expect that instead of an object.
json BridgeObjects(const MapGeometry& g) {
    const MapDescription& m = g.map();
    if (m.bridges.empty() || !eng::TypeInfo::Find("BreakableBridge")) return nullptr;
    json bridges = {{"name", "Bridges"}, {"children", json::array()}};
    for (size_t i = 0; i < m.bridges.size(); ++i) {
        const Bridge& b = m.bridges[i];
        // Unnamed bridges count from 1 here but from 0 in the fault messages: the first is "Bridge
        // 1" in the scene and bridge "0" in a fault.
        const std::string name = b.name.empty() ? "Bridge " + std::to_string(i + 1) : b.name;
        auto [a, z] = BridgeEnds(b);
        // A level deck from the higher bank, a little over it.
        const float top = std::max(g.groundHeight(a), g.groundHeight(z)) + 0.3f;
        const float w = b.width, l = b.length;
        // Two spans that meet in the middle, each resting on its own bank; both feel the load
        // on the whole bridge, so they give way together and tip into the water.
        json bridge = {{"name", name}, {"position", v3({b.at.x, top, b.at.y})}, {"rotation", v3({0, b.heading, 0})},
                       {"children", json::array()}};
        // With a length of 40 the spans sit at -10 and +10 along the bridge, each 20 long, and so
        // meet at 0.
        for (int k = 0; k < 2; ++k) {
            const float side = k == 0 ? -1.0f : 1.0f;
            const std::string span = "Span" + std::to_string(k + 1);
            json deck = {{"name", span}, {"position", v3({0, 0, side * l * 0.25f})}};
            // The collider is 0.4 thick and centred 0.2 down, which puts its upper face at the
            // deck's own height. The ref spells out the path from the root, so it must change
            // along with the names "Bridges", the bridge's and the span's.
            deck["components"] = json::array(
                {{{"type", "Rigidbody"}, {"mass", 1500}, {"useGravity", false}, {"constraints", 126}},
                 {{"type", "BoxCollider"}, {"size", v3({w, 0.4f, l * 0.5f})}, {"center", v3({0, -0.2f, 0})}},
                 {{"type", "BreakableBridge"}, {"rb", {{"ref", "Bridges/" + name + "/" + span}}}}});
            // The offset undoes the span's own: a span at -10 has its trigger at +10, back at the
            // bridge's middle. Each trigger therefore covers the full length, from 0.1 to 3.1
            // above the deck.
            json load = {{"name", "Load"},
                         {"position", v3({0, 1.6f, -side * l * 0.25f})},
                         {"components",
                          json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", v3({w, 3, l})}}})}};
            // The planks are 0.05 shorter than the collider, leaving a thin visible seam between
            // the spans but no gap to drive into.
            deck["children"] = json::array({load, box("Planks", {0, -0.2f, 0}, {w, 0.4f, l * 0.5f - 0.05f}, "#8A6440FF")});
            // Rails and posts stand 0.1 in from each side, so the 0.2 wide posts end flush with
            // the deck's edge.
            for (float x : {-1.0f, 1.0f}) {
                deck["children"].push_back(box("Rail", {x * (w * 0.5f - 0.1f), 0.5f, 0}, {0.15f, 0.15f, l * 0.5f}, "#5E4127FF"));
                // Posts stand at both ends and the middle of the span: -10, 0 and 10 for a bridge
                // 40 long.
                for (int post = 0; post < 3; ++post)
                    deck["children"].push_back(box("Post", {x * (w * 0.5f - 0.1f), 0.3f, -l * 0.25f + l * post / 4.0f},
                                                   {0.2f, 0.6f, 0.2f}, "#5E4127FF"));
            }
            bridge["children"].push_back(deck);
        }
        bridges["children"].push_back(bridge);
    }
    return bridges;
}

// From 4 m over the water up: a car can only pass it in the air.
json RiverJumpObjects(const MapGeometry& g) {
    const MapDescription& m = g.map();
    if (m.riverJumps.empty() || !eng::TypeInfo::Find("JumpOverRiver")) return nullptr;
    json jumps = {{"name", "RiverJumps"}, {"children", json::array()}};
    for (size_t i = 0; i < m.riverJumps.size(); ++i) {
        const Place& p = m.riverJumps[i];
        // The radius is half the width, so 12 gives a trigger 24 wide; a place without one gets
        // 30.
        const float width = p.radius > 0 ? p.radius * 2 : 30;
        // Centred 10 over the water and 12 high, the trigger reaches from 4 to 16 above it.
        jumps["children"].push_back(
            {{"name", p.name.empty() ? "RiverJump " + std::to_string(i + 1) : p.name},
             {"position", v3({p.at.x, g.waterLevel() + 10, p.at.y})},
             {"rotation", v3({0, p.heading, 0})},
             {"components", json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", v3({width, 12, 8})}},
                                         {{"type", "JumpOverRiver"}}})}});
    }
    return jumps;
}

}  // namespace mapbuilder
