/*
 * Turns the dressing part of a map description into scene JSON, gathered in up to three groups:
 * Trees, Wires and Decor. Kinds whose template is not registered are skipped, and a group that
 * ends up empty is dropped. Tree positions and headings come from generators seeded by the map's
 * seed and the patch's index, so the same description gives the same scene. Some components point
 * at other objects by path, such as "Wires/..." or "Decor/...", so the group and child names
 * written here are part of those references and have to change together with them.
 */
#include "tools/mapbuilder/map_scene_decor.h"

#include <cctype>
#include <cmath>
#include <random>

#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "presentation/DecorModels.h"
#include "presentation/MovingProps.h"
#include "presentation/StreetDressing.h"

namespace mapbuilder {

using json = nlohmann::json;

namespace {

// Rounds to the centimetre: 12.3456 is written as 12.35.
json at(Vector3 v) {
    auto r = [](float f) { return std::round(f * 100.0f) / 100.0f; };
    return json::array({r(v.x), r(v.y), r(v.z)});
}

// Asked before a template name is written, so that the scene does not name a template that is not
// registered.
bool usable(const char* templateName) { return eng::Templates::Exists(templateName); }

// Ground positions are Vector2 with the world's z in y, so p.y lands in the third slot. The height
// is the ground under p plus `above`, and `heading` is in degrees about the vertical axis.
json piece(const MapGeometry& g, const std::string& name, const char* templateName, Vector2 p, float heading,
           float above = 0) {
    return {{"name", name},
            {"template", templateName},
            {"position", at({p.x, g.groundHeight(p) + above, p.y})},
            {"rotation", at({0, heading, 0})}};
}

// The map's places and the further scene objects it passes through (parked cars, the
// police station): dressing keeps its distance from them.
std::vector<Vector2> occupiedSpots(const MapDescription& m) {
    std::vector<Vector2> out;
    for (const std::vector<Place>* list : {&m.props, &m.spots, &m.destinations, &m.spawns, &m.exits, &m.escapeZones})
        for (const Place& q : *list) out.push_back(q.at);
    // Parsing without exceptions turns malformed text into a discarded value. That is not an
    // array, so the loop below runs over an empty one and only the places count.
    const json extra = json::parse(m.extraObjects, nullptr, false);
    for (const json& o : extra.is_array() ? extra : json::array())
        if (o.is_object() && o.contains("position") && o["position"].is_array() && o["position"].size() == 3 &&
            o["position"][0].is_number() && o["position"][2].is_number())
            out.push_back({o["position"][0].get<float>(), o["position"][2].get<float>()});
    return out;
}

// A spot exactly `reach` away still passes, and an empty list leaves every point clear.
bool clearOf(const std::vector<Vector2>& spots, Vector2 p, float reach) {
    for (Vector2 q : spots)
        if ((q - p).magnitude() < reach) return false;
    return true;
}

// Wire poles belong to the open country: none in a district or within 25 m of one.
bool outOfTown(const MapDescription& m, Vector2 p) {
    // The margin widens the rectangle on all four sides: with a district ending at x = 100, a pole
    // at 124 is refused and one at 125 is allowed.
    constexpr float kMargin = 25;
    for (const District& d : m.districts)
        if (p.x > d.min.x - kMargin && p.x < d.max.x + kMargin && p.y > d.min.y - kMargin && p.y < d.max.y + kMargin)
            return false;
    return true;
}

// Distance is measured to the centre line, so half the width is added to reach the road's edge: a
// margin of 6 beside a road 8 m wide keeps p 10 m from its middle.
bool clearOfRoads(const MapDescription& m, Vector2 p, float margin) {
    for (const Road& r : m.roads)
        if (DistanceToPolyline(p, r.points, r.loop) < r.width * 0.5f + margin) return false;
    return true;
}

json trees(const MapGeometry& g) {
    json group = {{"name", "Trees"}, {"children", json::array()}};
    const MapDescription& m = g.map();
    for (size_t i = 0; i < m.decor.trees.size(); ++i) {
        const TreePatch& patch = m.decor.trees[i];
        const std::string model = decor::TreeTemplate(patch.kind);
        if (model.empty() || !usable(model.c_str())) continue;  // the validator names it
        // Headings have their own generator for each patch, apart from the one that picks the
        // spots, so editing one patch does not turn the trees of another.
        std::mt19937 turn(static_cast<uint32_t>(m.seed * 131 + i));
        std::uniform_real_distribution<float> heading(0, 360);
        // Names carry the patch number and the tree number, as in "kind 2.3" for the third tree of
        // the second patch, which keeps two patches of the same kind apart.
        int n = 0;
        for (Vector2 p : TreeSpots(g, patch, i))
            group["children"].push_back(
                piece(g, patch.kind + " " + std::to_string(i + 1) + "." + std::to_string(++n), model.c_str(), p, heading(turn)));
    }
    return group;
}

// A pole every `every` metres along the road out of town, 3 m off its right edge; between two poles a sag
// point hangs the wires lower at the middle of the span.
json wires(const MapGeometry& g) {
    json group = {{"name", "Wires"}, {"children", json::array()}};
    const MapDescription& m = g.map();
    // Both templates are needed, since a joined pole refers to a sag point as well as to the next
    // pole.
    if (!usable(decor::kWirePole) || !usable(decor::kWireSag)) return group;
    for (size_t w = 0; w < m.decor.wires.size(); ++w) {
        const WireRun& run = m.decor.wires[w];
        // The search does not stop at the first match, so if two roads share the name the later
        // one is used.
        const Road* road = nullptr;
        for (const Road& r : m.roads)
            if (r.name == run.road) road = &r;
        if (!road) continue;  // the validator names it
        const std::vector<Vector2> taken = occupiedSpots(m);
        std::vector<Vector2> poles;
        std::vector<float> headings;
        const float side = road->width * 0.5f + 3;
        // `walked` is the length of the legs already done and `next` the distance of the coming
        // pole, both from the road's start. Because `next` carries over from leg to leg, spacing
        // runs on round corners: with a pole every 40 m the first stands at 20 and the second at
        // 60, which is 10 m into the second leg if the first is 50 m long.
        float walked = 0, next = run.every * 0.5f;
        for (size_t i = 0; i + 1 < road->points.size(); ++i) {
            const Vector2 a = road->points[i], b = road->points[i + 1];
            const float len = (b - a).magnitude();
            // Repeated points give a leg of almost no length, and dividing by it would spoil the
            // direction.
            if (len < 0.01f) continue;
            // For a road running towards +z, dir is (0, 1) and right is (1, 0), towards +x.
            const Vector2 dir = (b - a) * (1 / len), right{dir.y, -dir.x};
            // `run.every` has to be above zero, or `next` would never move past the end of the
            // leg.
            for (; next < walked + len; next += run.every) {
                const Vector2 p = a + dir * (next - walked) + right * side;
                // A refused spot loses its pole but `next` still advances, so the later poles keep
                // their places. The resulting gap is what breaks the wire further down.
                if (!g.inside(p, 6) || g.inWater(p) || g.inBuilding(p, 1) || !clearOfRoads(m, p, 1.5f) ||
                    !clearOf(taken, p, 8) || !outOfTown(m, p))
                    continue;
                poles.push_back(p);
                headings.push_back(std::atan2(dir.x, dir.y) * eng::kRad2Deg);  // the cross arm across the road
            }
            walked += len;
        }
        // Numbering starts after the refused spots are gone, so pole numbers have no holes and the
        // next pole's name can be worked out from the index alone.
        const std::string base = "Wires/" + run.road + " pole ";
        for (size_t i = 0; i < poles.size(); ++i) {
            const std::string name = run.road + " pole " + std::to_string(i + 1);
            json pole = piece(g, name, decor::kWirePole, poles[i], headings[i]);
            // A gap (a junction skipped) leaves the pole at the end of its run.
            if (i + 1 < poles.size() && (poles[i + 1] - poles[i]).magnitude() < run.every * 1.5f) {
                // The limit of one and a half spacings tells neighbours from gaps: at 40 m, poles
                // up to 60 m apart are joined, while a missing pole between them leaves about 80 m
                // on a straight road.
                const Vector2 mid = (poles[i] + poles[i + 1]) * 0.5f;
                // The mean of the ground at the two poles, not the ground at the middle, so a dip
                // or hump between them does not shift the sag point.
                const float ground = (g.groundHeight(poles[i]) + g.groundHeight(poles[i + 1])) * 0.5f;
                json sag = {{"name", name + " sag"},
                            {"template", decor::kWireSag},
                            {"position", at({mid.x, ground, mid.y})},
                            {"rotation", at({0, headings[i], 0})}};
                group["children"].push_back(sag);
                // The wire's route is listed in order, first the sag point and then the next pole.
                // Names count from 1, so pole i is called i + 1 and the one after it i + 2.
                pole["components"] = json::array(
                    {{{"type", "WiredPole"},
                      {"nextPole", json::array({{{"ref", "Wires/" + name + " sag"}},
                                                {{"ref", base + std::to_string(i + 2)}}})}}});
            }
            group["children"].push_back(pole);
        }
    }
    return group;
}

// The flock's birds perch round a ring at the piece's height.
void birds(const MapGeometry& g, const Place& p, json& out) {
    // Birds go straight into the caller's array without a group of their own, so this check stands
    // here instead of in the caller.
    if (!usable(birds::kTemplate)) return;
    constexpr int kFlock = 6;
    // The flock's height is added to this radius. For birds 12 m up the sphere has a radius of 22
    // m and meets level ground about 18 m out.
    constexpr float kScare = 10;
    constexpr uint32_t kCarLayers = 1u << 16 | 1u << 18;  // the player's car and the AI cars
    // A piece without a radius gets a ring of 2.8 m.
    const float ring = p.radius > 0 ? p.radius : 2.8f;
    for (int i = 0; i < kFlock; ++i) {
        // Six birds stand 60 degrees apart, the first on the +z side. Adding 90 to the angle turns
        // each along the ring instead of outwards: the second bird, at 60 degrees, has heading
        // 150.
        const float a = i * 2 * eng::kPi / kFlock;
        const Vector2 spot = p.at + Vector2{std::sin(a), std::cos(a)} * ring;
        json bird = piece(g, (p.name.empty() ? "Bird" : p.name) + " " + std::to_string(i + 1), birds::kTemplate, p.at,
                          a * eng::kRad2Deg + 90, p.height);
        // Replaces the position from piece(). The ground is taken at the middle of the ring for
        // the whole flock, so the birds sit level even where the land slopes.
        bird["position"] = at({spot.x, g.groundHeight(p.at) + p.height + 0.1f, spot.y});
        // Only cars frighten them, not the ground and the tower they sit on; a bird perched
        // high takes fright at a car passing on the ground below it.
        bird["components"] = json::array({{{"type", "BirdFlyer"}, {"mask", kCarLayers}},
                                          {{"type", "SphereCollider"}, {"radius", kScare + p.height}}});
        out.push_back(bird);
    }
}

// Rows of graves with a stone each; the randomiser shuffles and tilts them as the level loads.
json graveyard(const MapGeometry& g, const Place& p, const std::string& name) {
    // The children's positions are offsets from the yard's middle, so its position and heading
    // carry the whole layout. Ground height is read once, at the middle.
    json yard = {{"name", name},
                 {"position", at({p.at.x, g.groundHeight(p.at), p.at.y})},
                 {"rotation", at({0, p.heading, 0})},
                 {"children", json::array()}};
    json graves = json::array(), stones = json::array(), fresh = json::array();
    // Has to match the path to the yard's children: the group that pieces() fills is named "Decor"
    // and the yard carries `name`.
    const std::string path = "Decor/" + name + "/";
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const std::string grave = "Grave " + std::to_string(row * 4 + col + 1);
            // Columns stand at x = -3.3, -1.1, 1.1 and 3.3 and rows at z = -3.6, 0 and 3.6.
            yard["children"].push_back({{"name", grave},
                                        {"template", decor::kGrave},
                                        {"position", at({(col - 1.5f) * 2.2f, 0, (row - 1) * 3.6f})}});
            graves.push_back({{"ref", path + grave}});
        }
    // Twelve stones match the three rows of four graves, so the two counts change together. They
    // wait in one line at z = -7, from x = -6 to 5.
    for (int i = 0; i < 12; ++i) {
        const std::string stone = "Stone " + std::to_string(i + 1);
        yard["children"].push_back(
            {{"name", stone}, {"template", decor::kGravestone}, {"position", at({-6 + i * 1.0f, 0, -7})}});
        stones.push_back({{"ref", path + stone}});
    }
    // Fresh graves use the same template as the others but go into a list of their own, which
    // keeps them out of `graves`.
    for (int i = 0; i < 2; ++i) {
        const std::string mound = "Fresh grave " + std::to_string(i + 1);
        yard["children"].push_back({{"name", mound}, {"template", decor::kGrave}, {"position", at({-3 + i * 6.0f, 0, -9})}});
        fresh.push_back({{"ref", path + mound}});
    }
    yard["components"] = json::array(
        {{{"type", "GraveRandomizer"}, {"graves", graves}, {"stones", stones}, {"freshGraves", fresh}}});
    return yard;
}

// A sign spells out its own name.
json neonSign(const MapGeometry& g, const Place& p, const std::string& name) {
    json sign = piece(g, name, decor::kNeonSign, p.at, p.heading);
    // A sign without a name shows its kind and number, as "NEONSIGN 3". The cast to unsigned char
    // is needed because toupper is undefined for negative values, which bytes outside ASCII can
    // have.
    std::string words = name;
    for (char& c : words) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    sign["components"] = json::array({{{"type", "Typing"}, {"text", words}}});
    return sign;
}

// The ferry floats on the water and glides `radius` m along its heading and back, once in
// about a minute and a half.
constexpr float kFerryRate = 1 / 90.0f;

json ferry(const MapGeometry& g, const Place& p, const std::string& name) {
    json boat = piece(g, name, decor::kFerry, p.at, p.heading);
    // Height comes from the water level, since the ground height piece() used does not follow the
    // water's surface.
    boat["position"] = at({p.at.x, g.waterLevel() + decor::kFerryDeck, p.at.y});
    const Vector2 travel = FerryTravel(p);
    // `travel` is a ground vector, so its y is the shift along z.
    boat["components"] = json::array({{{"type", "PlatformMover"},
                                       {"xSiirtyma", travel.x},
                                       {"zSiirtyma", travel.y},
                                       {"xNopeus", kFerryRate},
                                       {"zNopeus", kFerryRate}}});
    return boat;
}

json pieces(const MapGeometry& g) {
    json group = {{"name", "Decor"}, {"children", json::array()}};
    const MapDescription& m = g.map();
    for (size_t i = 0; i < m.decor.pieces.size(); ++i) {
        const Place& p = m.decor.pieces[i];
        // The fallback number counts all decor pieces, not those of one kind: a nameless flag that
        // is fourth in the list becomes "flag 4".
        const std::string name = p.name.empty() ? p.kind + " " + std::to_string(i + 1) : p.name;
        // Kind and template are tested together, so a piece whose template is not registered falls
        // through the whole chain and adds nothing.
        if (p.kind == "windpump" && usable(decor::kWindPump))
            group["children"].push_back(piece(g, name, decor::kWindPump, p.at, p.heading));
        else if (p.kind == "watertower" && usable(decor::kWaterTower))
            group["children"].push_back(piece(g, name, decor::kWaterTower, p.at, p.heading));
        else if (p.kind == "birds")
            birds(g, p, group["children"]);
        else if (p.kind == "graveyard" && usable(decor::kGrave) && usable(decor::kGravestone))
            group["children"].push_back(graveyard(g, p, name));
        else if (p.kind == "neonsign" && usable(decor::kNeonSign))
            group["children"].push_back(neonSign(g, p, name));
        else if (p.kind == "videoboard" && usable(decor::kVideoBoard))
            group["children"].push_back(piece(g, name, decor::kVideoBoard, p.at, p.heading));
        else if (p.kind == "flag" && usable(decor::kFlag))
            group["children"].push_back(piece(g, name, decor::kFlag, p.at, p.heading));
        else if (p.kind == "fountain" && usable(decor::kFountain))
            group["children"].push_back(piece(g, name, decor::kFountain, p.at, p.heading));
        else if (p.kind == "ferry" && usable(decor::kFerry))
            group["children"].push_back(ferry(g, p, name));
    }
    return group;
}

}  // namespace

// Heading 0 points to +z and 90 to +x, so a radius of 60 at heading 90 gives a shift of about (60,
// 0).
Vector2 FerryTravel(const Place& p) {
    const float h = p.heading * eng::kDeg2Rad;
    return Vector2{std::sin(h), std::cos(h)} * p.radius;
}

std::vector<Vector2> TreeSpots(const MapGeometry& g, const TreePatch& patch, size_t patchIndex) {
    const MapDescription& m = g.map();
    // Seeding by patch index keeps a patch's spots steady when another is edited, but reordering
    // the patches moves their trees.
    std::mt19937 pick(static_cast<uint32_t>(m.seed * 7919 + patchIndex));
    // The patch's min must not exceed its max on either axis, as the distributions require.
    std::uniform_real_distribution<float> x(patch.min.x, patch.max.x), z(patch.min.y, patch.max.y);
    const std::vector<Vector2> taken = occupiedSpots(m);
    std::vector<Vector2> out;
    // A crowded patch gives fewer trees rather than trees in the road.
    for (int tries = 0; tries < patch.count * 8 && static_cast<int>(out.size()) < patch.count; ++tries) {
        // Braces fix the order of evaluation, x before z, so a seed gives the same draws. There
        // are at most eight tries for each tree wanted: 400 for a patch of 50.
        const Vector2 p{x(pick), z(pick)};
        if (!g.inside(p, 8) || g.inWater(p) || g.inBuilding(p, 3) || !clearOfRoads(m, p, 6) || !clearOf(taken, p, 6))
            continue;
        bool crowded = false;
        // Compares with the trees already accepted in this patch only.
        for (Vector2 q : out) crowded |= (q - p).magnitude() < 3;
        if (!crowded) out.push_back(p);
    }
    return out;
}

std::vector<json> DecorObjects(const MapGeometry& g) {
    std::vector<json> out;
    // The elements of a braced list are const, so each group is taken by value to let it be moved
    // into the result.
    for (json group : {trees(g), wires(g), pieces(g)})
        if (!group["children"].empty()) out.push_back(std::move(group));
    return out;
}

}  // namespace mapbuilder
