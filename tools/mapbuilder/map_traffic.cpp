/*
 * Writes a map's traffic into the scene: for each path a chain of waypoints with a controller that
 * refers to them by path, then a group of parking spots. Path names, waypoint names and the
 * closing point of a loop come from shared helpers, so the references, the nodes and the
 * validator's messages agree. Components are written only if their type is declared, while the
 * waypoints stay either way. ValidateTraffic is a separate pass over the same description that
 * returns messages and changes nothing.
 */
#include "tools/mapbuilder/map_traffic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/typeinfo.h"

namespace mapbuilder {

using json = nlohmann::json;

namespace {

constexpr int kGroundLayer = 15;
// Path nodes stand above the road so that a ray down from any point of the curve between
// them meets the road, even where the road rises between two nodes.
constexpr float kNodeLift = 3;
constexpr float kMinPathLength = 20;
// Used both for finding the highest road near a node and for checking that a path stays on the
// roads.
constexpr float kLaneSample = 10;
constexpr float kMarkerSpacing = 10;
// A chain's ids start here so that no chain shares the pooled markers' id, 0.
constexpr int kFirstChainId = 100;

// Rounds to the centimetre.
json v3(Vector3 v) {
    auto r = [](float f) { return std::round(f * 100.0f) / 100.0f; };
    return json::array({r(v.x), r(v.y), r(v.z)});
}

bool declared(const char* type) { return eng::TypeInfo::Find(type) != nullptr; }

// The highest the road gets along the path's legs either side of node `i`: a node only as
// high as the road under it leaves the curve below a bridge deck between two nodes, and the
// rays that lay the traffic's markers would pass under the deck onto the river bed.
float highestRoadNear(const MapGeometry& g, const std::vector<Vector2>& pts, size_t i) {
    float top = g.groundHeight(pts[i]);
    // For the first node i - 1 wraps round to the largest size_t, so the one bounds check below
    // rejects a missing neighbour on either side.
    for (size_t j : {i - 1, i + 1}) {
        if (j >= pts.size()) continue;
        const Vector2 a = pts[i], b = pts[j];
        // The count rounds down: a leg of 25 m is sampled at 12.5 and 25 m. At least one step is
        // taken, so the neighbour itself is always looked at.
        const int steps = std::max(1, static_cast<int>((b - a).magnitude() / kLaneSample));
        for (int k = 1; k <= steps; ++k) top = std::max(top, g.groundHeight(a + (b - a) * (static_cast<float>(k) / steps)));
    }
    return top;
}

// Nameless paths count from 1. The scene and the validator both use this, so a message names the
// object as it appears in the scene.
std::string pathName(const TrafficPath& p, size_t i) { return p.name.empty() ? "Path " + std::to_string(i + 1) : p.name; }

// The path's points in driving order; a loop ends on its first point so that it closes.
std::vector<Vector2> drivenPoints(const TrafficPath& p) {
    // Works on a copy, so the description keeps its open list. The check for an empty list is
    // needed because front() on one is undefined.
    std::vector<Vector2> pts = p.points;
    if (p.loop && !pts.empty()) pts.push_back(pts.front());
    return pts;
}

// Gives 0 for no points or a single one.
float lengthOf(const std::vector<Vector2>& pts) {
    float len = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) len += (pts[i + 1] - pts[i]).magnitude();
    return len;
}

// A list from the description replaces the default for its rarity completely; the two are not
// mixed.
json templates(const std::vector<std::string>& given, int rarity, bool pathCars) {
    json out = json::array();
    for (const std::string& n : given.empty() ? CivilianTemplates(rarity, pathCars) : given) out.push_back(n);
    return out;
}

// These names have to match the "WP" nodes that TrafficObjects makes, counted from 0 and including
// a loop's closing point.
json refs(const std::string& base, size_t count) {
    json out = json::array();
    for (size_t i = 0; i < count; ++i) out.push_back({{"ref", base + "/WP" + std::to_string(i)}});
    return out;
}

// Picks the controller by the path's kind; whatever is neither "chain" nor "pooled" gets
// PathController1. That one takes the "Traffic_" templates by default, the other two the
// "Civilian_" ones.
json controller(const TrafficPath& p, size_t index, const std::string& base, size_t nodes) {
    const uint32_t ground = eng::LayerMask::Bit(kGroundLayer);
    // The id follows the path's place in the whole list, so the fourth path gets 103 whatever
    // kinds come before it. This controller takes no list of uncommon vehicles.
    if (p.kind == "chain")
        return {{"type", "CivilianPathCreator"},
                {"ID", kFirstChainId + static_cast<int>(index)},
                {"controlPath", refs(base, nodes)},
                {"segmentLength", kMarkerSpacing},
                {"markeri", "TrafficMarker"},
                {"everyNth", p.every},
                {"vehicles", templates(p.common, 0, false)},
                {"rareVehicles", templates(p.rare, 2, false)},
                {"blindAgents", true},
                {"groundLayer", ground}};
    if (p.kind == "pooled")
        return {{"type", "PathController2"},
                {"controlPath", refs(base, nodes)},
                {"waypointDist", kMarkerSpacing},
                {"waypointti", "TrafficMarker"},
                {"common", templates(p.common, 0, false)},
                {"uncommon", templates(p.uncommon, 1, false)},
                {"rare", templates(p.rare, 2, false)},
                {"spawnCount", p.count},
                {"groundLayer", ground}};
    return {{"type", "PathController1"},
            {"controlPath", refs(base, nodes)},
            {"common", templates(p.common, 0, true)},
            {"uncommon", templates(p.uncommon, 1, true)},
            {"rare", templates(p.rare, 2, true)},
            {"spawnCount", p.count},
            {"speed", p.speed},
            {"groundLayer", ground}};
}

}  // namespace

// Rarity is clamped to 0..2, so -1 reads the common list and 7 the rare one. Rarity 1 with
// pathCars begins with "Traffic_Pickup".
std::vector<std::string> CivilianTemplates(int rarity, bool pathCars) {
    static const std::vector<std::string> kinds[] = {
        {"Hatch", "Sedan", "Taxi"}, {"Pickup", "Delivery", "Minibus", "IceCream"}, {"Limousine", "Bus"}};
    std::vector<std::string> out;
    for (const std::string& k : kinds[rarity < 0 ? 0 : rarity > 2 ? 2 : rarity])
        out.push_back((pathCars ? "Traffic_" : "Civilian_") + k);
    return out;
}

std::vector<json> TrafficObjects(const MapGeometry& g) {
    const MapDescription& m = g.map();
    std::vector<json> out;
    // This name and the path's name make up the base of the references passed to controller().
    json traffic = {{"name", "Traffic"}, {"children", json::array()}};
    for (size_t r = 0; r < m.traffic.size(); ++r) {
        const TrafficPath& path = m.traffic[r];
        const std::string name = pathName(path, r);
        const std::vector<Vector2> pts = drivenPoints(path);
        json chain = {{"name", name}, {"children", json::array()}, {"components", json::array()}};
        for (size_t i = 0; i < pts.size(); ++i) {
            // The node takes the highest road along its neighbouring legs plus the lift: over a
            // road at 2 m whose next leg climbs to a deck at 6 m, it stands at 9.
            json node = {{"name", "WP" + std::to_string(i)},
                         {"position", v3({pts[i].x, highestRoadNear(g, pts, i) + kNodeLift, pts[i].y})}};
            if (declared("PathPoint")) node["components"] = json::array({{{"type", "PathPoint"}}});
            chain["children"].push_back(node);
        }
        json c = controller(path, r, "Traffic/" + name, pts.size());
        // An undeclared controller is left out, but its chain of waypoints is still written.
        if (declared(c["type"].get<std::string>().c_str())) chain["components"].push_back(c);
        traffic["children"].push_back(chain);
    }
    out.push_back(traffic);

    json parked = {{"name", "ParkedCars"}, {"children", json::array()}};
    // The check sits in the loop's condition, so without the ParkedCar component no spots are made
    // and the group stays empty.
    for (size_t i = 0; i < m.parked.size() && declared("ParkedCar"); ++i) {
        const Place& p = m.parked[i];
        // "random" and an empty kind also give 0 here; for them `randomRarity` below is set as
        // well.
        const int rarity = p.kind == "rare" ? 2 : p.kind == "uncommon" ? 1 : 0;
        // Each spot carries all three default lists, whatever its own rarity.
        json spot = {{"type", "ParkedCar"},
                     {"common", templates({}, 0, false)},
                     {"uncommon", templates({}, 1, false)},
                     {"rare", templates({}, 2, false)},
                     {"randomRarity", p.kind == "random" || p.kind.empty()},
                     {"rarity", rarity}};
        parked["children"].push_back({{"name", p.name.empty() ? "Parked " + std::to_string(i + 1) : p.name},
                                      {"position", v3({p.at.x, g.groundHeight(p.at), p.at.y})},
                                      {"rotation", v3({0, p.heading, 0})},
                                      {"components", json::array({spot})}});
    }
    // Both groups are returned even when they have no children, so the result holds two objects.
    out.push_back(parked);
    return out;
}

// An empty result means that no rule was broken. A path is reported once at most, a parking spot
// once for each rule it breaks.
std::vector<std::string> ValidateTraffic(const MapGeometry& g) {
    const MapDescription& m = g.map();
    std::vector<std::string> out;
    auto fail = [&](const std::string& what, const std::string& rule) {
        out.push_back("map " + m.scene + ": " + what + ": " + rule);
    };
    for (size_t r = 0; r < m.traffic.size(); ++r) {
        const TrafficPath& path = m.traffic[r];
        const std::string what = "traffic path \"" + pathName(path, r) + "\"";
        const std::vector<Vector2> pts = drivenPoints(path);
        // Also catches paths with no points or one, whose length is 0. Such a path skips the road
        // check, so it gets a single message.
        if (lengthOf(pts) < kMinPathLength) {
            fail(what, "is shorter than " + std::to_string(int(kMinPathLength)) + " m");
            continue;
        }
        // Every 10 m of the path lies on a road: within half the width of the road nearest.
        bool off = false;
        // Stops at the first point off the roads, so one stray stretch does not fill the list with
        // messages.
        for (size_t i = 0; i + 1 < pts.size() && !off; ++i) {
            const Vector2 a = pts[i], b = pts[i + 1];
            const int steps = std::max(1, static_cast<int>((b - a).magnitude() / kLaneSample));
            // Runs from 0 to `steps` inclusive, so both ends of the leg are tested.
            for (int s = 0; s <= steps && !off; ++s) {
                const Vector2 p = a + (b - a) * (static_cast<float>(s) / steps);
                int road = -1;
                // `road` stays -1 unless a road is found, and that counts as off the roads. On a
                // road 8 m wide a point 4 m from the centre line passes and one at 4.5 m fails.
                const float d = g.distanceToRoad(p, &road);
                if (road >= 0 && d <= m.roads[road].width * 0.5f) continue;
                char at[64];
                std::snprintf(at, sizeof at, " at (%.0f, %.0f)", p.x, p.y);
                fail(what + at, "leaves the roads");
                off = true;
            }
        }
    }
    for (size_t i = 0; i < m.parked.size(); ++i) {
        const Place& p = m.parked[i];
        const std::string what = "parking spot \"" + (p.name.empty() ? std::to_string(i) : p.name) + "\"";
        // A spot needs 3 m to the map's edge and 1.5 m to buildings.
        if (!g.inside(p.at, 3) || g.inWater(p.at) || g.inBuilding(p.at, 1.5f)) fail(what, "does not stand on open ground");
        if (!p.kind.empty() && p.kind != "random" && p.kind != "common" && p.kind != "uncommon" && p.kind != "rare")
            fail(what, "kind must be common, uncommon, rare or random");
    }
    return out;
}

}  // namespace mapbuilder
