/*
 * Checks a finished map geometry against the rules of a playable round and gathers the faults as
 * lines of text. ValidateMap drives it: its `fail` lambda adds the scene's name to a fault and
 * stores it, and the helpers above it report through that same lambda. A fault does not end the
 * run, so one call can list many, and an empty result means that no rule was broken. The traffic
 * and people checks build lists of their own, which are appended at the end as they come.
 */
#include "tools/mapbuilder/map_validator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <set>

#include "engine/core/templates.h"
#include "presentation/DecorModels.h"
#include "tools/mapbuilder/map_bridges.h"
#include "tools/mapbuilder/map_scene.h"
#include "tools/mapbuilder/map_scene_decor.h"
#include "tools/mapbuilder/map_people.h"
#include "tools/mapbuilder/map_traffic.h"

namespace mapbuilder {

namespace {

// A place without a name is called by its zero-based index in its list, so the first unnamed spot
// reads as spot "0".
std::string label(const char* kind, const Place& p, size_t index) {
    return std::string(kind) + " \"" + (p.name.empty() ? std::to_string(index) : p.name) + "\"";
}

// Shared by the raider camps and the police rings, so a change to these margins moves both rules.
bool walkable(const MapGeometry& g, Vector2 p) {
    return g.inside(p, 5) && !g.inWater(p) && !g.inBuilding(p, 1.5f);
}

using Fail = std::function<void(const std::string&, const std::string&)>;

// Spots, destinations and exits must lie by a road that the first spawn's road leads to.
void checkReach(const MapGeometry& g, const ValidationRules& rules, const Fail& fail) {
    const MapDescription& m = g.map();
    // A missing spawn is reported by ValidateMap itself; without one there is no road to start
    // from.
    if (m.spawns.empty()) return;
    // On a map without roads only exits are at fault; its spots and destinations pass this check.
    if (m.roads.empty()) {
        if (!m.exits.empty()) fail("map", "has exits but no roads to reach them");
        return;
    }
    const std::set<int> reached = ReachedRoads(g, true);
    auto check = [&](const char* kind, const std::vector<Place>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            // Only the road that distanceToRoad reports is looked up. A place fails if that road
            // is too far off or is not linked to the spawn's, even when another, linked road also
            // runs within reach.
            int road = -1;
            float d = g.distanceToRoad(list[i].at, &road);
            if (d > rules.exitRoadReach || !reached.count(road))
                fail(label(kind, list[i], i), "is not reachable by road from the spawn");
        }
    };
    check("spot", m.spots);
    check("destination", m.destinations);
    check("exit", m.exits);
}

// The ground along each road's centre, as it is drawn, rises no faster than the map allows.
void checkGrades(const MapGeometry& g, const Fail& fail) {
    const MapDescription& m = g.map();
    // Grades are measured over 10 m of ground distance, so a bump shorter than that is averaged
    // out.
    constexpr float kStep = 10;
    for (size_t r = 0; r < m.roads.size(); ++r) {
        const Road& road = m.roads[r];
        std::vector<Vector2> pts = road.points;
        // The first point is repeated so that the closing stretch of a loop is measured like the
        // others.
        if (road.loop) pts.push_back(pts.front());
        // Ends both loops at the first steep step, so a road gives at most one grade fault.
        bool steep = false;
        for (size_t i = 0; i + 1 < pts.size() && !steep; ++i) {
            Vector2 a = pts[i], b = pts[i + 1];
            float len = (b - a).magnitude();
            if (!g.inside(a) || !g.inside(b)) break;  // the ring walk names it
            // Whole steps only: 25 m gives two, and a segment shorter than 10 m gives none. That
            // also keeps the divisions by len below away from zero.
            int steps = static_cast<int>(len / kStep);
            for (int k = 0; k < steps && !steep; ++k) {
                Vector2 p0 = a + (b - a) * (static_cast<float>(k) * kStep / len);
                Vector2 p1 = a + (b - a) * (static_cast<float>(k + 1) * kStep / len);
                if (g.onDeck(p0) || g.onDeck(p1)) continue;  // a deck's ramps keep the grade they are built to
                // Climbs and descents count alike. A change of 1.2 m over the step gives 0.12,
                // which fails a limit of 0.1 and is reported as 12%.
                float grade = std::fabs(g.height(p1) - g.height(p0)) / kStep;
                if (grade <= m.maxRoadGrade) continue;
                char where[64];
                std::snprintf(where, sizeof where, " at (%.0f, %.0f)", p0.x, p0.y);
                fail("road \"" + (road.name.empty() ? std::to_string(r) : road.name) + "\"" + where,
                     "rises " + std::to_string(static_cast<int>(grade * 100)) + "%, steeper than the map's limit of " +
                         std::to_string(static_cast<int>(std::lround(m.maxRoadGrade * 100))) + "%");
                steep = true;
            }
        }
    }
}

// The dressing's kinds and roads must be ones the builder knows, and its pieces stand on dry
// land clear of buildings.
template <class Fail>
void checkDecor(const MapGeometry& g, Fail& fail) {
    // Works on names and places alone. Road names and kinds must match exactly, capitals included.
    const MapDescription& m = g.map();
    // An empty template name is how the lookup says that it doesn't know the kind.
    for (size_t i = 0; i < m.decor.trees.size(); ++i)
        if (decor::TreeTemplate(m.decor.trees[i].kind).empty())
            fail("decor trees " + std::to_string(i), "has the unknown kind \"" + m.decor.trees[i].kind + "\"");
    for (size_t i = 0; i < m.decor.wires.size(); ++i) {
        bool known = false;
        for (const Road& r : m.roads) known |= r.name == m.decor.wires[i].road;
        if (!known) fail("decor wires " + std::to_string(i), "runs beside the unknown road \"" + m.decor.wires[i].road + "\"");
    }
    // A new kind of piece must be added here as well, or the map that uses it is refused.
    static const char* const kPieces[] = {"windpump", "watertower", "birds",    "graveyard",  "neonsign",
                                          "flag",     "fountain",   "ferry",    "videoboard"};
    for (size_t i = 0; i < m.decor.pieces.size(); ++i) {
        const Place& p = m.decor.pieces[i];
        // The tests form one chain, so a piece gives one fault at most. The ferry is taken out
        // before the last test because it needs the water that the other kinds must keep off.
        if (std::find(std::begin(kPieces), std::end(kPieces), p.kind) == std::end(kPieces))
            fail(label("decor piece", p, i), "has the unknown kind \"" + p.kind + "\"");
        else if (p.kind == "ferry") {
            // Afloat at both ends of its run.
            if (p.radius <= 0 || !g.inWater(p.at) || !g.inWater(p.at + FerryTravel(p)))
                fail(label("decor piece", p, i), "is a ferry that does not glide on water (radius and heading)");
        } else if (!g.inside(p.at, 1) || g.inWater(p.at) || g.inBuilding(p.at, 2))
            fail(label("decor piece", p, i), "lies outside the map, in water or in a building");
    }
}

}  // namespace

// Runs the checks in a fixed order, which sets the order of the messages. The checks only read the
// geometry, so it must be fully built before the call.
std::vector<std::string> ValidateMap(const MapGeometry& g, const ValidationRules& rules) {
    const MapDescription& m = g.map();
    std::vector<std::string> out;
    // Holds `out` by reference, so it must not be kept beyond this call.
    auto fail = [&](const std::string& what, const std::string& rule) {
        out.push_back("map " + m.scene + ": " + what + ": " + rule);
    };

    // A test level is excused from having spots, but not from the rules that follow.
    if (m.spots.empty() && !m.testLevel) fail("map", "has no robbery spots");
    // With no spots this compares 0 with 0 and stays silent.
    if (m.destinations.size() < m.spots.size())
        fail("map", "has " + std::to_string(m.destinations.size()) + " destinations for " +
                        std::to_string(m.spots.size()) + " robbery spots; it needs at least as many");
    // Distances are straight lines, not road lengths, and both ends of the band count. With the
    // default rules a destination 60 m away does not serve the spot, while one at exactly 80 m
    // does. Several spots may be served by the same destination.
    for (size_t i = 0; i < m.spots.size(); ++i) {
        bool found = false;
        for (const Place& d : m.destinations) {
            float dist = (d.at - m.spots[i].at).magnitude();
            found |= dist >= rules.destinationMin && dist <= rules.destinationMax;
        }
        if (!found)
            fail(label("spot", m.spots[i], i), "no destination within " + std::to_string(int(rules.destinationMin)) +
                                                  " to " + std::to_string(int(rules.destinationMax)) + " m");
    }
    // On a map without destinations `near` stays false, so every escape zone is reported.
    for (size_t i = 0; i < m.escapeZones.size(); ++i) {
        bool near = false;
        for (const Place& d : m.destinations) near |= (d.at - m.escapeZones[i].at).magnitude() <= rules.escapeReach;
        if (!near)
            fail(label("escape zone", m.escapeZones[i], i),
                 "not within " + std::to_string(int(rules.escapeReach)) + " m of a destination");
    }
    if (m.spawns.empty()) fail("map", "has no player spawn spots");
    for (size_t i = 0; i < m.spawns.size(); ++i)
        if (!g.inside(m.spawns[i].at, 1) || g.inWater(m.spawns[i].at) || g.inBuilding(m.spawns[i].at, 2))
            fail(label("spawn", m.spawns[i], i), "does not stand over open ground");
    // The car drives off along the spawn's heading at once: no prop or jump in its lane.
    for (size_t i = 0; i < m.spawns.size(); ++i) {
        // Heading 0 points along +y of the plane and 90 along +x, hence sine for x and cosine for
        // y.
        const float heading = m.spawns[i].heading * eng::kDeg2Rad;
        const Vector2 ahead{std::sin(heading), std::cos(heading)};
        // Splits the offset from the spawn into a part along the heading and a part across it.
        // With the default rules and heading 0, a prop 40 m ahead and 3 m aside blocks the lane;
        // one 6 m aside, or one behind the spawn, does not. Only the object's centre is tested,
        // not its size.
        auto blocks = [&](Vector2 at) {
            Vector2 rel = at - m.spawns[i].at;
            float along = rel.x * ahead.x + rel.y * ahead.y;
            float across = std::fabs(rel.x * ahead.y - rel.y * ahead.x);
            return along > 0 && along < rules.spawnClear && across < rules.spawnLane;
        };
        bool blocked = false;
        for (const Place& p : m.props) blocked |= blocks(p.at);
        for (const Jump& j : m.jumps) blocked |= blocks(j.at);
        if (blocked)
            fail(label("spawn", m.spawns[i], i),
                 "something stands on the road within " + std::to_string(int(rules.spawnClear)) + " m ahead");
    }
    // The building test comes second, so a place off the map or in water gets just that one
    // message.
    auto checkPlaces = [&](const char* kind, const std::vector<Place>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (!g.inside(list[i].at, 1) || g.inWater(list[i].at))
                fail(label(kind, list[i], i), "lies outside the map or in water");
            else if (g.inBuilding(list[i].at, rules.placeClear))
                fail(label(kind, list[i], i), "stands in or against a building");
    };
    for (size_t i = 0; i < m.props.size(); ++i)
        if (PropTemplate(m.props[i].kind).empty())
            fail(label("prop", m.props[i], i), "has the unknown kind \"" + m.props[i].kind + "\"");
    checkDecor(g, fail);
    checkPlaces("spot", m.spots);
    checkPlaces("destination", m.destinations);
    checkPlaces("roadblock", m.roadblocks);

    // Raiders' camps: on open ground, each car a raider car standing in its camp, and
    // somebody to wake.
    for (size_t i = 0; i < m.raiderNests.size(); ++i) {
        const RaiderCamp& camp = m.raiderNests[i];
        const std::string nest = "raider nest \"" + (camp.name.empty() ? std::to_string(i) : camp.name) + "\"";
        if (!walkable(g, camp.at)) fail(nest, "does not lie on open ground");
        // Gunmen alone are not enough here: a camp needs a car or the global alert.
        if (camp.cars.empty() && !camp.globalAlert) fail(nest, "has no cars to wake");
        // The distance runs from the camp's centre, so a camp of radius 30 allows 55 m with the
        // default reach of 25.
        auto inCamp = [&](const char* kind, const std::vector<Place>& list) {
            for (size_t k = 0; k < list.size(); ++k) {
                const std::string what = nest + " " + label(kind, list[k], k);
                if (!walkable(g, list[k].at)) fail(what, "does not stand on open ground");
                else if ((list[k].at - camp.at).magnitude() > camp.radius + rules.campReach)
                    fail(what, "stands more than " + std::to_string(int(rules.campReach)) + " m outside its camp");
            }
        };
        inCamp("car", camp.cars);
        inCamp("gunman", camp.shooters);
        // Both tests are needed: the prefix keeps out templates that exist but are not raider
        // cars, and the lookup catches a misspelt raider.
        for (size_t k = 0; k < camp.cars.size(); ++k)
            if (camp.cars[k].kind.rfind("Raider_", 0) != 0 || !eng::Templates::Exists(camp.cars[k].kind))
                fail(nest + " " + label("car", camp.cars[k], k), "has the unknown kind \"" + camp.cars[k].kind + "\"");
    }

    // Police come in on a ring round the player; along every road enough of the ring must
    // be ground they can stand on.
    for (size_t r = 0; r < m.roads.size(); ++r) {
        const Road& road = m.roads[r];
        std::vector<Vector2> pts = road.points;
        if (road.loop) pts.push_back(pts.front());
        float carried = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector2 a = pts[i], b = pts[i + 1];
            float len = (b - a).magnitude();
            // A far point would make one fault per step without end; it gets one line.
            if (!g.inside(a) || !g.inside(b)) {
                // Names the segment's start if that lies outside, otherwise its end. Points are
                // counted from zero.
                fail("road \"" + (road.name.empty() ? std::to_string(r) : road.name) + "\" point " +
                         std::to_string(g.inside(a) ? i + 1 : i),
                     "lies outside the map");
                break;
            }
            // Counts the samples that fall on this segment. With nothing carried, 250 m at a step
            // of 100 gives three, at 0, 100 and 200 m; a segment shorter than the carried distance
            // gives none.
            int steps = len >= carried ? static_cast<int>((len - carried) / rules.ringStep) + 1 : 0;
            for (int step = 0; step < steps; ++step) {
                float t = carried + step * rules.ringStep;
                // Two equal points make a segment of length zero that can still hold a sample; the
                // test puts it on the point instead of dividing by zero.
                Vector2 c = a + (b - a) * (len > 0 ? t / len : 0);
                int ok = 0;
                // The default ring has eight points, 45 degrees apart and 69 m out. Two walkable
                // points are a fault, three are enough.
                for (int k = 0; k < rules.ringPoints; ++k) {
                    float ang = 2 * eng::kPi * k / rules.ringPoints;
                    ok += walkable(g, c + Vector2{std::cos(ang), std::sin(ang)} * rules.policeRing) ? 1 : 0;
                }
                if (ok < rules.ringNeeded) {
                    char where[64];
                    std::snprintf(where, sizeof where, " at (%.0f, %.0f)", c.x, c.y);
                    // Unlike the grade check this goes on after a fault, so a long road through
                    // bad ground gives one line per bad sample.
                    fail("road \"" + (road.name.empty() ? std::to_string(r) : road.name) + "\"" + where,
                         "a police ring of " + std::to_string(int(rules.policeRing)) + " m finds too little ground");
                }
            }
            carried = std::fmod(carried + len, rules.ringStep);
            carried = carried > 0 ? rules.ringStep - carried : 0;
        }
    }

    // The home is a 3D point; its x and z are the plane's x and y.
    Vector2 heli{m.helicopterHome.x, m.helicopterHome.z};
    for (const Footprint& f : g.buildings()) {
        Vector2 c = (f.min + f.max) * 0.5f;
        // The distance is taken to the middle of the footprint, not to its nearest wall. For a
        // home at height 60 a building within reach fails once its top is above 40. The first one
        // found is enough.
        if ((c - heli).magnitude() < rules.helicopterClear && f.top > m.helicopterHome.y - 20) {
            fail("helicopter home", "a building stands in its way");
            break;
        }
    }
    // The ground under the home must stay at least 20 m below it.
    if (g.height(heli) > m.helicopterHome.y - 20) fail("helicopter home", "lies in or near the ground");

    checkReach(g, rules, fail);
    CheckBridges(g, rules.exitRoadReach, fail);
    checkGrades(g, fail);
    CheckWorks(g, fail);
    // A radius of zero means that the map has no arena, and the wall rule is skipped.
    if (m.arena.radius > 0) {
        auto inside = [&](const char* kind, const std::vector<Place>& list) {
            for (size_t i = 0; i < list.size(); ++i)
                if (!g.insideArena(list[i].at, 5)) fail(label(kind, list[i], i), "lies outside the arena's wall");
        };
        inside("spawn", m.spawns);
        inside("spot", m.spots);
        inside("destination", m.destinations);
    }
    // These messages are complete as they arrive: they don't pass through `fail`, so the scene's
    // name is not put before them here.
    for (std::string& fault : ValidateTraffic(g)) out.push_back(std::move(fault));
    for (std::string& fault : ValidatePeople(g)) out.push_back(std::move(fault));
    return out;
}

}  // namespace mapbuilder
