#include "tools/mapbuilder/map_people.h"

#include <cmath>
#include <cstdio>

#include "engine/core/templates.h"
#include "engine/nav/navmesh.h"
#include "tools/mapbuilder/map_boxes.h"
#include "tools/mapbuilder/map_decor.h"

namespace mapbuilder {

using json = nlohmann::json;

namespace {

constexpr float kCurb = 4.5f;       // a sidewalk's line beyond the road's edge
constexpr float kPorch = 2.0f;      // posing figures stand this much further from the road
constexpr float kPorchDepth = 2.0f;  // from the wall to the porch's front edge
constexpr float kPorchGap = 0.2f;    // between the porch and the wall
constexpr float kDeckHeight = 0.25f;
constexpr float kNavReach = 1.0f;   // how far from the nav mesh a spot may lie
constexpr int kPaints = 6;          // "Pedestrian_0" to "Pedestrian_5"
const Vector2 kStandOff{0.6f, 0.6f};  // a pedestrian stands beside its waypoint, not on it

json v3(Vector3 v) {
    auto r = [](float f) { return std::round(f * 100.0f) / 100.0f; };
    return json::array({r(v.x), r(v.y), r(v.z)});
}

bool open(const MapGeometry& g, Vector2 p) { return g.inside(p, 3) && !g.inWater(p) && !g.inBuilding(p, 1.0f); }

const District* findDistrict(const MapDescription& m, const std::string& name) {
    for (const District& d : m.districts)
        if (d.name == name) return &d;
    return nullptr;
}

// Districts lie between the roads: their sidewalks count up to this far outside the rect.
constexpr float kDistrictReach = 25;

bool within(const District& d, Vector2 p) {
    return p.x >= d.min.x - kDistrictReach && p.x <= d.max.x + kDistrictReach && p.y >= d.min.y - kDistrictReach &&
           p.y <= d.max.y + kDistrictReach;
}

float headingOf(Vector2 dir) { return std::atan2(dir.x, dir.y) * 57.29578f; }

struct Sidewalk {
    Vector2 at, out;  // the point and the way away from the road
    float heading;    // along the road
};

// Points every `every` metres along both sides of each road through or round the district,
// on open ground.
std::vector<Sidewalk> sidewalks(const MapGeometry& g, const District& d, float every) {
    std::vector<Sidewalk> out;
    for (const Road& r : g.map().roads) {
        std::vector<Vector2> pts = r.points;
        if (r.loop && !pts.empty()) pts.push_back(pts.front());
        float carry = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector2 a = pts[i], b = pts[i + 1];
            const float len = (b - a).magnitude();
            if (len <= 0) continue;
            const Vector2 along = (b - a) * (1.0f / len), side{along.y, -along.x};
            for (float s = carry; s < len; s += every) {
                const Vector2 c = a + along * s;
                for (float sign : {1.0f, -1.0f}) {
                    const Vector2 p = c + side * (sign * (r.width * 0.5f + kCurb));
                    if (!within(d, p)) continue;
                    // Beside a crossing road the sidewalk point lies on that road: left out.
                    int nearest = -1;
                    const float onRoad = g.distanceToRoad(p, &nearest);
                    if (nearest >= 0 && onRoad < g.map().roads[nearest].width * 0.5f) continue;
                    if (open(g, p)) out.push_back({p, side * sign, headingOf(along * sign)});
                }
            }
            carry = std::fmod(carry - len, every);
            if (carry < 0) carry += every;
        }
    }
    return out;
}

Vector3 ground(const MapGeometry& g, Vector2 p) { return {p.x, g.groundHeight(p), p.y}; }

// What stands on the sidewalks: parked cars, props and street lights. A person made inside
// one is killed by it in the first frame, so people take the next free sidewalk point.
class Sidewalks {
public:
    explicit Sidewalks(const MapGeometry& g) : map_(g.map()), lights_(StreetLightSpots(g)) {}

    bool free(Vector2 p) const {
        for (const Place& car : map_.parked)
            if ((car.at - p).magnitude() < kCarClear) return false;
        for (const Place& prop : map_.props)
            if ((prop.at - p).magnitude() < std::max(kPropClear, prop.radius + 1)) return false;
        for (const DecorSpot& l : lights_)
            if ((l.at - p).magnitude() < kPropClear) return false;
        return true;
    }

private:
    static constexpr float kCarClear = 4;   // half a car's length and a stride
    static constexpr float kPropClear = 2;
    const MapDescription& map_;
    std::vector<DecorSpot> lights_;
};

// Without spaces, so that scripts and tools can name a person in one word.
std::string districtName(const std::string& d) {
    std::string out;
    for (char c : d)
        if (c != ' ') out += c;
    return out.empty() ? "District" : out;
}

// Where a posing figure stands on the porch of the building behind a sidewalk point: the
// first wall within reach along the way away from the road, the porch against it.
bool porchFacing(const MapGeometry& g, const Sidewalk& s, Vector2& stand) {
    constexpr float kReach = 20, kStep = 0.5f;
    for (float t = kStep; t <= kReach; t += kStep) {
        if (!g.inBuilding(s.at + s.out * t)) continue;
        stand = s.at + s.out * (t - kStep * 0.5f - kPorchDepth * 0.5f - kPorchGap);
        return t > kPorchDepth && open(g, stand);
    }
    return false;
}

// A wooden porch against the building's front, its roof on two posts, with the figure
// standing on it as its child, so that an alarm has it step off and walk.
json porch(const PeopleSpot& p) {
    // Turned as the figure, which faces the road: the wall lies behind, along -z.
    const float wall = -kPorchDepth * 0.5f - kPorchGap, front = kPorchDepth * 0.5f, eaves = 0.4f;
    json deck = BoxPiece("Deck", {0, kDeckHeight * 0.5f, 0}, {3, kDeckHeight, kPorchDepth}, "#8A6A48", true);
    json roof = BoxPiece("Roof", {0, 2.7f, (wall + front + eaves) * 0.5f}, {3.4f, 0.12f, front + eaves - wall},
                         "#6E5238", false);
    json figure = {{"name", p.name}, {"template", p.kind}, {"position", v3({0, kDeckHeight, 0})}};
    json parts = json::array({deck, roof});
    for (float x : {-1.4f, 1.4f})
        parts.push_back(BoxPiece("Post", {x, 1.35f, front - 0.1f}, {0.14f, 2.7f, 0.14f}, "#6E5238", false));
    parts.push_back(figure);
    return {{"name", p.name + "_Porch"},
            {"position", v3(p.at)},
            {"rotation", v3({0, p.heading, 0})},
            {"children", parts}};
}

}  // namespace

std::vector<PeopleSpot> PeopleWaypoints(const MapGeometry& g) {
    const People& people = g.map().people;
    std::vector<PeopleSpot> out;
    for (const DistrictPeople& dp : people.districts) {
        const District* d = findDistrict(g.map(), dp.district);
        if (!d) continue;
        int n = 0;
        for (const Sidewalk& s : sidewalks(g, *d, people.waypointEvery))
            out.push_back({districtName(dp.district) + "_Waypoint_" + std::to_string(++n), ground(g, s.at), s.heading, ""});
    }
    return out;
}

std::vector<PeopleSpot> PeoplePlaced(const MapGeometry& g) {
    const People& people = g.map().people;
    std::vector<PeopleSpot> out;
    const Sidewalks clear(g);
    int paint = 0;
    for (const DistrictPeople& dp : people.districts) {
        const District* d = findDistrict(g.map(), dp.district);
        if (!d) continue;
        const std::vector<Sidewalk> walks = sidewalks(g, *d, people.waypointEvery);
        if (walks.empty()) continue;
        const std::string base = districtName(dp.district);
        // Spread over the district's sidewalks: every so many points, not all at one end.
        const size_t step = std::max<size_t>(1, walks.size() / std::max(1, dp.pedestrians + dp.posers));
        size_t k = 0;
        // The first point from k on that no one took yet and where the spot is free; k itself
        // when none is.
        std::vector<bool> taken(walks.size());
        auto freeFrom = [&](size_t from, Vector2 offset) -> const Sidewalk& {
            for (size_t j = 0; j < walks.size(); ++j) {
                const size_t at = (from + j) % walks.size();
                if (taken[at] || !clear.free(walks[at].at + offset)) continue;
                taken[at] = true;
                return walks[at];
            }
            return walks[from % walks.size()];
        };
        for (int i = 0; i < dp.pedestrians; ++i, k += step) {
            const Sidewalk& s = freeFrom(k, kStandOff);
            out.push_back({base + "_Pedestrian_" + std::to_string(i + 1), ground(g, s.at + kStandOff), s.heading,
                           "Pedestrian_" + std::to_string(paint++ % kPaints)});
        }
        for (int i = 0; i < dp.posers; ++i, k += step) {
            PeopleSpot poser{base + "_Poser_" + std::to_string(i + 1), {}, 0,
                             "Poser_" + std::to_string(paint++ % kPaints)};
            // On the porch of the first building back from the sidewalk; standing free by the
            // sidewalk where no building is near.
            for (size_t j = 0; j < walks.size() && !poser.onPorch; ++j) {
                const size_t at = (k + j) % walks.size();
                const Sidewalk& s = walks[at];
                Vector2 p;
                if (taken[at] || !porchFacing(g, s, p) || !clear.free(p)) continue;
                taken[at] = true;
                poser = {poser.name, ground(g, p), headingOf(s.out * -1.0f), poser.kind, true};
            }
            if (!poser.onPorch) {
                const Sidewalk& s = freeFrom(k, {});
                Vector2 p = s.at + s.out * kPorch;
                if (!open(g, p) || !clear.free(p)) p = s.at;
                poser = {poser.name, ground(g, p), headingOf(s.out * -1.0f), poser.kind};
            }
            out.push_back(poser);
        }
    }
    auto add = [&](const std::vector<Place>& places, const char* kind, const char* base) {
        for (size_t i = 0; i < places.size(); ++i)
            out.push_back({places[i].name.empty() ? base + std::to_string(i + 1) : places[i].name,
                           ground(g, places[i].at), places[i].heading, kind});
    };
    add(people.officers, "OfficerOnFoot", "Officer");
    add(people.raiders, "RaiderOnFoot", "Raider");
    return out;
}

std::vector<json> PeopleObjects(const MapGeometry& g) {
    json root = {{"name", "People"}, {"children", json::array()}};
    for (const PeopleSpot& w : PeopleWaypoints(g))
        root["children"].push_back({{"name", w.name}, {"tag", "Waypoint"}, {"position", v3(w.at)}});
    for (const PeopleSpot& p : PeoplePlaced(g)) {
        if (!eng::Templates::Exists(p.kind)) continue;
        if (p.onPorch) root["children"].push_back(porch(p));
        else
            root["children"].push_back(
                {{"name", p.name}, {"template", p.kind}, {"position", v3(p.at)}, {"rotation", v3({0, p.heading, 0})}});
    }
    return {root};
}

std::vector<std::string> ValidatePeople(const MapGeometry& g) {
    const MapDescription& m = g.map();
    std::vector<std::string> out;
    auto fail = [&](const std::string& what, const std::string& rule) { out.push_back("map " + m.scene + ": " + what + ": " + rule); };
    for (const DistrictPeople& dp : m.people.districts)
        if (!findDistrict(m, dp.district)) fail("people of district \"" + dp.district + "\"", "the map has no such district");
    auto check = [&](const std::vector<Place>& places, const char* what) {
        for (size_t i = 0; i < places.size(); ++i)
            if (!open(g, places[i].at))
                fail(std::string(what) + " \"" + (places[i].name.empty() ? std::to_string(i) : places[i].name) + "\"",
                     "does not stand on open ground");
    };
    check(m.people.officers, "officer");
    check(m.people.raiders, "raider");
    return out;
}

std::vector<std::string> PeopleOffNavMesh(const MapGeometry& g) {
    std::vector<std::string> out;
    auto check = [&](const PeopleSpot& s, const char* what) {
        eng::NavMeshHit hit;
        const bool on = eng::NavMesh::SamplePosition(s.at, hit, kNavReach * 3) &&
                        Vector2{hit.position.x - s.at.x, hit.position.z - s.at.z}.magnitude() <= kNavReach;
        if (on) return;
        char at[64];
        std::snprintf(at, sizeof at, " at (%.0f, %.0f)", s.at.x, s.at.z);
        out.push_back("map " + g.map().scene + ": " + what + " \"" + s.name + "\"" + at + ": lies off the nav mesh");
    };
    for (const PeopleSpot& w : PeopleWaypoints(g)) check(w, "waypoint");
    for (const PeopleSpot& p : PeoplePlaced(g)) check(p, "person");
    return out;
}

}  // namespace mapbuilder
