// The works of a map: railways on their beds with level crossings, freight yards with their
// sidings and container stacks, dams across water, and the decks that carry bridge roads
// over it.
#include <algorithm>
#include <cmath>

#include "tools/mapbuilder/map_geometry.h"
#include "tools/mapbuilder/mesh_chunks.h"

namespace mapbuilder {

namespace {

// Measured between the centres of the two rail boxes, which buildRailways sets half of this to
// each side.
constexpr float kGauge = 1.435f;
constexpr float kSleeperEvery = 2.0f;
constexpr float kSidingSpacing = 5.5f;  // between the centres of a yard's sidings
// In metres. The length lies along x and the width along the plane's y, as the stacks are never
// turned.
constexpr float kContainerLong = 12.2f, kContainerWide = 2.44f, kContainerHigh = 2.6f;

struct Walk {
    Vector2 at;
    // The default points along heading 0, for a line that has no segment to take a direction from.
    Vector2 dir{0, 1};
};

// Repeats the first point of a loop, so that code going from point to point covers the closing
// stretch too. DistanceToPolyline takes the raw points and the loop flag instead.
std::vector<Vector2> closed(const std::vector<Vector2>& line, bool loop) {
    std::vector<Vector2> pts = line;
    if (loop && !pts.empty()) pts.push_back(pts.front());
    return pts;
}

// Counts the closing stretch of a loop only if the points have been through closed().
float lengthOf(const std::vector<Vector2>& pts) {
    float n = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) n += (pts[i + 1] - pts[i]).magnitude();
    return n;
}

// The point a distance along a line, and the line's direction there.
Walk walk(const std::vector<Vector2>& pts, float s) {
    // Uses up s segment by segment: on segments of 10 m and 20 m, s = 25 leaves 15 for the second,
    // halfway point plus 5. On the last segment s is clamped to its length, so a distance past its
    // end stays on the line.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        float len = (pts[i + 1] - pts[i]).magnitude();
        // A repeated point has no direction, and 1 / len would divide by zero.
        if (len <= 0) continue;
        if (s <= len || i + 2 == pts.size()) {
            Vector2 dir = (pts[i + 1] - pts[i]) * (1 / len);
            return {pts[i] + dir * std::clamp(s, 0.0f, len), dir};
        }
        s -= len;
    }
    // An empty line gives the origin and a single point gives itself, both with the default
    // direction.
    return {pts.empty() ? Vector2{} : pts.front()};
}

// Degrees from +y toward +x: (0, 1) gives 0 and (1, 0) gives 90. The same angle turns a box's
// local z along the direction.
float headingOf(Vector2 dir) { return std::atan2(dir.x, dir.y) * eng::kRad2Deg; }

// Turns a box so that its local z runs from one point to the other, slope included; this is why
// the callers put the length in the third size.
eng::Quaternion along3(Vector3 from, Vector3 to) { return eng::Quaternion::LookRotation(to - from, Vector3::up()); }

// Where two segments cross, if they do.
bool crossing(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2& out) {
    Vector2 r = b - a, s = d - c;
    // Near zero for parallel segments. A track running along a road therefore makes no crossing,
    // even if it lies right on it.
    float den = r.x * s.y - r.y * s.x;
    if (std::fabs(den) < 1e-9f) return false;
    Vector2 ca = c - a;
    // t and u are the fractions along the two segments, and both must lie from 0 to 1, ends
    // included. For (0,0)-(10,0) and (4,-5)-(4,5), den is 100, t is 0.4 and u is 0.5, so they
    // cross at (4,0).
    float t = (ca.x * s.y - ca.y * s.x) / den, u = (ca.x * r.y - ca.y * r.x) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    out = a + r * t;
    return true;
}

}  // namespace

// Railways go in first and yard sidings after them. AddTrains relies on this order: it takes an
// index below the number of railways for a line and a higher one for a siding. A crossing's track
// number is an index into the same list.
void MapGeometry::layTracks() {
    for (size_t i = 0; i < map_.railways.size(); ++i) {
        const Railway& r = map_.railways[i];
        tracks_.push_back({r.name.empty() ? "Railway " + std::to_string(i + 1) : r.name, r.points, r.loop});
    }
    for (const FreightYard& y : map_.yards)
        for (int i = 0; i < y.tracks; ++i) {
            // With the yard's lower edge at 100 the sidings lie at 106, 111.5 and 117. buildYards
            // starts its container rows from the same 6 and the same spacing, so these must change
            // together.
            const float z = y.min.y + 6 + static_cast<float>(i) * kSidingSpacing;
            // Sidings are numbered from 1, and AddTrains looks for a name ending in " 1" to place
            // a yard's shuttle.
            tracks_.push_back({(y.name.empty() ? "Yard" : y.name) + " siding " + std::to_string(i + 1),
                               {{y.min.x + 4, z}, {y.max.x - 4, z}},
                               false});
        }
    // Gives each track a profile at the same index, as trackHeight expects, so it has to run after
    // the last track is added.
    for (const Track& t : tracks_) trackProfiles_.push_back(grade(t.points, t.loop, map_.maxRailGrade, 0));
    for (size_t t = 0; t < tracks_.size(); ++t) {
        const std::vector<Vector2> tp = closed(tracks_[t].points, tracks_[t].loop);
        for (size_t r = 0; r < map_.roads.size(); ++r) {
            const std::vector<Vector2> rp = closed(map_.roads[r].points, map_.roads[r].loop);
            for (size_t i = 0; i + 1 < tp.size(); ++i)
                for (size_t j = 0; j + 1 < rp.size(); ++j) {
                    LevelCrossing x;
                    if (!crossing(tp[i], tp[i + 1], rp[j], rp[j + 1], x.at)) continue;
                    Vector2 dt = (tp[i + 1] - tp[i]).normalized(), dr = (rp[j + 1] - rp[j]).normalized();
                    x.track = static_cast<int>(t);
                    x.road = static_cast<int>(r);
                    // The absolute value folds the angle into 0 to 90 degrees, whichever way
                    // either line was drawn; 90 is a square crossing. Rounding can lift the
                    // product just above 1, where acos has no result, hence the min. The barriers
                    // use this angle to stand farther back at a slanting crossing.
                    x.angle = std::acos(std::min(1.0f, std::fabs(Vector2::Dot(dt, dr)))) * eng::kRad2Deg;
                    x.roadHeading = headingOf(dr);
                    x.trackHeading = headingOf(dt);
                    crossings_.push_back(x);
                }
        }
    }
}

float MapGeometry::distanceToTrack(Vector2 p, int* track) const {
    // Without tracks this huge value is returned and *track is left as it was, so a caller should
    // set it beforehand. Of two tracks equally near, the earlier one wins.
    float best = 1e30f;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        float d = DistanceToPolyline(p, tracks_[i].points, tracks_[i].loop);
        if (d < best) {
            best = d;
            if (track) *track = static_cast<int>(i);
        }
    }
    return best;
}

float MapGeometry::trackHeight(int track, Vector2 p) const {
    // The index is not checked; it must be one that names an entry of tracks_.
    const Track& t = tracks_[static_cast<size_t>(track)];
    return profileHeight(trackProfiles_[static_cast<size_t>(track)], t.points, t.loop, p);
}

bool MapGeometry::onDeck(int road, Vector2 p) const {
    const Road& r = map_.roads[static_cast<size_t>(road)];
    const Profile& profile = profiles_[static_cast<size_t>(road)];
    // The empty test also guards the size() - 1 below, which would wrap round to a huge index.
    if (!r.bridge || profile.deck.empty()) return false;
    float along = 0;
    DistanceToPolyline(p, r.points, r.loop, nullptr, &along);
    // The deck flags are samples one step apart, and the nearest one decides: with a step of 10,
    // 34 m along reads sample 3 and 36 m reads sample 4. Past the last sample the last one counts.
    size_t i = static_cast<size_t>(std::max(0.0f, std::round(along / profile.step)));
    return profile.deck[std::min(i, profile.deck.size() - 1)];
}

bool MapGeometry::onDeck(Vector2 p) const {
    int road = -1;
    float d = distanceToRoad(p, &road);
    // Half the width plus 1 m takes in the road's edges: on a road 8 m wide, points up to 5 m from
    // the centre count. The road number is tested first because it stays -1 when no road is found.
    return road >= 0 && d <= map_.roads[static_cast<size_t>(road)].width * 0.5f + 1 && onDeck(road, p);
}

// On a deck the ground height would be that of the bed below, so the road's own height is used
// there.
float MapGeometry::roadTop(int road, Vector2 p) const { return onDeck(road, p) ? roadCentreHeight(road, p) : height(p); }

// The distance to water is signed, and negative means inside it.
bool MapGeometry::overWater(Vector2 p) const { return waterDistance(p, nullptr) < 0; }

// The margin widens the rectangle on all four sides, and its edge counts as inside.
bool MapGeometry::inYard(Vector2 p, float margin) const {
    for (const FreightYard& y : map_.yards)
        if (p.x >= y.min.x - margin && p.x <= y.max.x + margin && p.y >= y.min.y - margin && p.y <= y.max.y + margin)
            return true;
    return false;
}

// `half` is half the size of the thing to be placed at c, and 4 m more are kept free. Tracks and
// dams are measured from their centre lines, so half the bed or half the dam's thickness is added
// to that.
bool MapGeometry::clearOfWorks(Vector2 c, float half) const {
    if (distanceToTrack(c) < kBedHalf + half + 4 || inYard(c, half + 4)) return false;
    for (const Dam& d : map_.dams)
        if (DistanceToPolyline(c, {d.from, d.to}, false) < d.thickness * 0.5f + half + 4) return false;
    return true;
}

// A bridge's deck: the slab under the road, a parapet along each edge and piers down to the
// bed, from a little before the water to a little after it.
void MapGeometry::buildBridges() {
    constexpr float kSpan = 8, kPierEvery = 18;
    for (size_t ri = 0; ri < map_.roads.size(); ++ri) {
        const Road& road = map_.roads[ri];
        const Profile& profile = profiles_[ri];
        if (!road.bridge) continue;
        // The reference can be held through the loop because no other chunk is asked for in it;
        // making one could move this one.
        MeshChunk& m = chunk("Bridges", "Untagged", 0, {0.64f, 0.62f, 0.58f, 1}, true);
        const std::vector<Vector2> pts = closed(road.points, road.loop);
        const float length = lengthOf(pts), half = road.width * 0.5f;
        const int road_ = static_cast<int>(ri);
        for (size_t i = 0; i < profile.deck.size(); ++i) {
            // Passes over samples off the deck and those inside a run already handled, so each run
            // is built once, from its first sample. For flags 0 1 1 1 0, i is 1 and j becomes 3.
            if (!profile.deck[i] || (i > 0 && profile.deck[i - 1])) continue;
            size_t j = i;
            while (j + 1 < profile.deck.size() && profile.deck[j + 1]) ++j;
            // One sample more at each end lets the slab overlap the land, cut off at the ends of
            // the road. In the example above, with a step of 10, it runs from 0 to 40 m.
            const float s0 = std::max(0.0f, (static_cast<float>(i) - 1) * profile.step);
            const float s1 = std::min(length, (static_cast<float>(j) + 1) * profile.step);
            {
                const Vector2 a = walk(pts, static_cast<float>(i) * profile.step).at;
                const Vector2 b = walk(pts, static_cast<float>(j) * profile.step).at;
                // Records the run itself, 10 to 30 m in the example, without the added ends.
                decks_.push_back({road_, at(a, roadTop(road_, a)), at(b, roadTop(road_, b))});
            }
            for (float s = s0; s < s1; s += kSpan) {
                Walk a = walk(pts, s), b = walk(pts, std::min(s + kSpan, s1));
                Vector3 top0 = at(a.at, roadTop(road_, a.at)), top1 = at(b.at, roadTop(road_, b.at));
                eng::Quaternion turn = along3(top0, top1);
                // The extra 0.2 m makes neighbouring pieces overlap, so that no gap opens where
                // the slope or direction changes.
                const float len = (top1 - top0).magnitude() + 0.2f;
                const Vector3 mid = (top0 + top1) * 0.5f;
                // Centred 0.7 m down and 1.2 m thick, the slab reaches from 0.1 to 1.3 m below the
                // road's top, so it stays under the road surface.
                box(m, mid - Vector3{0, 0.7f, 0}, turn, {road.width + 1, 1.2f, len});
                for (float side : {-1.0f, 1.0f}) {
                    // The parapet's inner face stands on the road's edge: at a width of 8 it
                    // covers 4 to 4.5 m from the centre, just to the edge of the slab, which is 1
                    // m wider than the road.
                    Vector3 centre = mid + turn * Vector3{side * (half + 0.25f), 0.5f, 0};
                    box(m, centre, turn, {0.5f, 1.0f, len});
                    boxes_.push_back({m.name, centre, turn, {0.5f, 1.0f, len}});
                }
            }
            // Starts half a spacing in and stops 4 m before the end: a deck from 0 to 40 m gets
            // piers at 9 and 27 m.
            for (float s = s0 + kPierEvery * 0.5f; s < s1 - 4; s += kPierEvery) {
                Walk p = walk(pts, s);
                // The top meets the underside of the slab, and the foot goes 1 m into the bed.
                // Near the banks, where less than 2 m would be left, there is no pier.
                const float top = roadTop(road_, p.at) - 1.3f, bed = height(p.at) - 1;
                if (top - bed < 2) continue;
                const Vector3 centre = at(p.at, (top + bed) * 0.5f), size{road.width * 0.7f, top - bed, 2.2f};
                // Only the heading is used, so a pier stays upright under a sloping deck.
                const eng::Quaternion turn = eng::Quaternion::Euler(0, headingOf(p.dir), 0);
                box(m, centre, turn, size);
                boxes_.push_back({m.name, centre, turn, size});
            }
        }
    }
}

// Ballast, sleepers and two rails along every track, and at each level crossing a post with
// a cross sign on either side of the road. Cars drive over a track as over the ground: none
// of it is solid.
void MapGeometry::buildRailways() {
    if (tracks_.empty()) return;
    // Fetched by name at each use: making a chunk moves the others.
    auto ballast = [&]() -> MeshChunk& { return chunk("Track Ballast", "Untagged", 0, {0.45f, 0.42f, 0.39f, 1}, false); };
    auto sleepers = [&]() -> MeshChunk& { return chunk("Track Sleepers", "Untagged", 0, {0.32f, 0.24f, 0.17f, 1}, false); };
    auto rails = [&]() -> MeshChunk& { return chunk("Track Rails", "Untagged", 0, {0.58f, 0.58f, 0.62f, 1}, false); };
    auto inRoad = [&](Vector2 p, float margin) {
        int r = -1;
        float d = distanceToRoad(p, &r);
        return r >= 0 && d < map_.roads[static_cast<size_t>(r)].width * 0.5f + margin;
    };
    constexpr float kPiece = 8;
    for (const Track& t : tracks_) {
        const std::vector<Vector2> pts = closed(t.points, t.loop);
        const float length = lengthOf(pts);
        for (float s = 0; s < length; s += kPiece) {
            Walk a = walk(pts, s), b = walk(pts, std::min(s + kPiece, length));
            const float ya = height(a.at), yb = height(b.at);
            // To the right of the direction of travel: heading along +y gives +x.
            const Vector2 side{a.dir.y, -a.dir.x};
            // The bed lies 0.25 m above the ground and would cover the road, so a piece with
            // either end on a road is left out. The rails below are laid across without a break.
            if (!inRoad(a.at, 0.5f) && !inRoad(b.at, 0.5f)) {
                const float w = kBedHalf * 0.8f, lift = 0.25f;
                quad(ballast(), at(a.at - side * w, ya + lift), at(b.at - side * w, yb + lift), at(b.at + side * w, yb + lift),
                     at(a.at + side * w, ya + lift));
            }
            for (float g : {-kGauge * 0.5f, kGauge * 0.5f}) {
                // The rail is 0.15 m high, so a centre 0.075 m lower puts its upper face at
                // kRailTop.
                Vector3 r0 = at(a.at + side * g, ya + kRailTop - 0.075f), r1 = at(b.at + side * g, yb + kRailTop - 0.075f);
                box(rails(), (r0 + r1) * 0.5f, along3(r0, r1), {0.08f, 0.15f, (r1 - r0).magnitude() + 0.05f});
            }
        }
        for (float s = kSleeperEvery * 0.5f; s < length; s += kSleeperEvery) {
            Walk p = walk(pts, s);
            if (inRoad(p.at, 0.3f)) continue;
            // Reaches from 0.25 to 0.37 m above the ground, so it rests on top of the ballast. The
            // 2.6 m lie across the track because the turn puts local z along it.
            box(sleepers(), at(p.at, height(p.at) + 0.31f), eng::Quaternion::Euler(0, headingOf(p.dir), 0), {2.6f, 0.12f, 0.25f});
        }
    }
    auto posts = [&]() -> MeshChunk& { return chunk("Crossing Posts", "Untagged", 0, {0.93f, 0.93f, 0.9f, 1}, false); };
    auto signs = [&]() -> MeshChunk& { return chunk("Crossing Signs", "Untagged", 0, {0.82f, 0.12f, 0.1f, 1}, false); };
    for (const LevelCrossing& x : crossings_) {
        const float rh = x.roadHeading * eng::kDeg2Rad, th = x.trackHeading * eng::kDeg2Rad;
        const Vector2 roadDir{std::sin(rh), std::cos(rh)}, trackDir{std::sin(th), std::cos(th)};
        const float roadHalf = map_.roads[static_cast<size_t>(x.road)].width * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            // Diagonally across the crossing, each facing the traffic that comes to it.
            const Vector2 foot = x.at + roadDir * (side * (kBedHalf + 3)) + trackDir * (side * (roadHalf + 2));
            const float y = height(foot);
            box(posts(), {foot.x - 0.1f, y - 0.3f, foot.y - 0.1f}, {foot.x + 0.1f, y + 3.1f, foot.y + 0.1f});
            const eng::Quaternion facing = eng::Quaternion::Euler(0, x.roadHeading, 0);
            // Two boards leaning opposite ways form the cross, set off from the post toward the
            // crossing.
            for (float lean : {45.0f, -45.0f})
                box(signs(), at(foot, y + 2.7f) + facing * Vector3{0, 0, -side * 0.12f},
                    facing * eng::Quaternion::Euler(0, 0, lean), {1.3f, 0.22f, 0.04f});
        }
    }
}

// Stacks of one to three containers in double rows along x beyond the sidings, with an
// aisle between the row pairs and a cross aisle every fifth stack; about one stack in eight
// is left out.
void MapGeometry::buildYards() {
    static const Color palette[] = {{0.62f, 0.2f, 0.14f, 1}, {0.16f, 0.3f, 0.55f, 1}, {0.2f, 0.45f, 0.28f, 1},
                                    {0.78f, 0.58f, 0.16f, 1}, {0.5f, 0.52f, 0.54f, 1}, {0.85f, 0.84f, 0.8f, 1}};
    constexpr size_t kColours = sizeof palette / sizeof palette[0];
    for (const FreightYard& y : map_.yards) {
        // Seeded from the map and the yard, so the same description gives the same stacks and one
        // yard does not disturb another. Adding or moving a draw below changes the stacks that
        // come after it.
        Lcg rng(static_cast<uint64_t>(map_.seed) * 7919u + static_cast<uint64_t>(y.seed));
        const float rowsFrom = y.min.y + 6 + static_cast<float>(y.tracks) * kSidingSpacing + 4;
        // A pair of rows takes 5.18 m and the step is 13.88 m, which leaves an aisle of 8.7 m. A
        // pair that would come within 4 m of the yard's edge is not begun.
        for (float z = rowsFrom; z + 2 * kContainerWide + 0.3f <= y.max.y - 4; z += 2 * kContainerWide + 9)
            for (int row = 0; row < 2; ++row) {
                int column = 0;
                for (float x = y.min.x + 6; x + kContainerLong <= y.max.x - 6; x += kContainerLong + 0.8f) {
                    // The fifth place stays empty, and together with the loop's own step x moves
                    // on by 19 m.
                    if (++column % 5 == 0) {
                        x += 6;
                        continue;
                    }
                    const float gap = rng.next();
                    // Gives one to three levels: a draw of 0.7 makes 2.1, cut to 2, so three. The
                    // remainder keeps the result in range even for a draw of 1.
                    const int levels = 1 + static_cast<int>(rng.next() * 3) % 3;
                    if (gap < 0.12f) continue;
                    const Vector2 mn{x, z + static_cast<float>(row) * (kContainerWide + 0.3f)};
                    const Vector2 mx = mn + Vector2{kContainerLong, kContainerWide};
                    // Sunk 0.1 m below the ground at the middle, so that a slight slope shows no
                    // gap under the stack.
                    const float base = height((mn + mx) * 0.5f) - 0.1f;
                    std::string first;
                    for (int k = 0; k < levels; ++k) {
                        const size_t c = static_cast<size_t>(rng.next() * kColours) % kColours;
                        // Containers of one colour share a chunk across the yards. It is fetched
                        // anew for each level because making a chunk moves the others, and for the
                        // same reason `first` keeps a copy of the name.
                        MeshChunk& m = chunk("Containers " + std::to_string(c), "Untagged", 0, palette[c], true);
                        if (k == 0) first = m.name;
                        const float y0 = base + static_cast<float>(k) * kContainerHigh;
                        box(m, {mn.x, y0, mn.y}, {mx.x, y0 + kContainerHigh - 0.04f, mx.y});
                    }
                    const float high = static_cast<float>(levels) * kContainerHigh;
                    // One box stands for the whole stack, 7.8 m high for three levels, and bears
                    // the name of the bottom container's chunk.
                    boxes_.push_back({first, {(mn.x + mx.x) * 0.5f, base + high * 0.5f, (mn.y + mx.y) * 0.5f},
                                      eng::Quaternion::identity(), {kContainerLong, high, kContainerWide}});
                }
            }
    }
}

// A dam is a wall from its river's bed to its crest, reaching into both banks.
void MapGeometry::buildDams() {
    for (const Dam& d : map_.dams) {
        MeshChunk& m = chunk("Dams", "Untagged", 0, {0.66f, 0.65f, 0.61f, 1}, true);
        const Vector2 span = d.to - d.from, mid = (d.from + d.to) * 0.5f;
        // Both heights are taken from the water level, not from the ground: the foot lies 12 m
        // below it and d.top is the height of the crest above it.
        const float bottom = waterLevel_ - 12, top = waterLevel_ + d.top;
        // The length lies on local z, which the turn below points from one bank to the other. The
        // extra 2 m carry the wall 1 m past each end point.
        const Vector3 centre{mid.x, (bottom + top) * 0.5f, mid.y}, size{d.thickness, top - bottom, span.magnitude() + 2};
        const eng::Quaternion turn = eng::Quaternion::Euler(0, headingOf(span.normalized()), 0);
        box(m, centre, turn, size);
        boxes_.push_back({m.name, centre, turn, size});
    }
}

}  // namespace mapbuilder
