/*
 * Turns a map description into ground heights, named triangle meshes, and box and hull colliders.
 * Heights come from a chain of queries: natural() gives the bare hills, height() lays roads,
 * tracks, ice and water over them, and groundHeight() reads the finished terrain grid back. The
 * constructor runs the build steps once in a fixed order, because later steps read what earlier
 * ones stored: road profiles, the terrain grid, building footprints and the chunks found by name.
 * Mesh steps fetch a chunk by name and append triangles to it, and some also record simpler
 * collision shapes in boxes_ or hulls_.
 */
#include "tools/mapbuilder/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/mapbuilder/mesh_chunks.h"

namespace mapbuilder {

namespace {

// Projects p onto the line through a and b and clamps the result to the segment, so a point beyond
// an end measures to that end. A segment of zero length would divide by zero, so t stays 0 and the
// distance is taken to a.
float segDistance(Vector2 p, Vector2 a, Vector2 b, Vector2* closest) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vector2 c = a + ab * t;
    if (closest) *closest = c;
    return (p - c).magnitude();
}

constexpr float kRoadSlab = 0.6f;  // depth of a road segment's collider under its surface
// Terrain colliders span at most this many squares a side: a collider as wide as the map
// would sit over every query in the broadphase.
constexpr int kMaxRegion = 16;

float cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Solves a + r*t = c + s*u; the segments meet when both t and u lie in 0 to 1, so touching at an
// end counts. Parallel segments report no crossing even when they overlap, which is why
// roadLinks() also measures from the roads' points.
bool segmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    Vector2 r = b - a, s = d - c;
    float den = cross(r, s);
    if (std::fabs(den) < 1e-9f) return false;
    float t = cross(c - a, s) / den, u = cross(c - a, r) / den;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool polylinesCross(const Road& x, const Road& y) {
    size_t nx = x.points.size(), ny = y.points.size();
    // A loop has one segment more than an open line, from the last point back to the first, and
    // the modulo wraps its end index. Writing i + 1 < n rather than i < n - 1 keeps an empty list
    // from wrapping the unsigned count.
    for (size_t i = 0; i + 1 < nx + (x.loop ? 1 : 0); ++i)
        for (size_t j = 0; j + 1 < ny + (y.loop ? 1 : 0); ++j)
            if (segmentsCross(x.points[i], x.points[(i + 1) % nx], y.points[j], y.points[(j + 1) % ny])) return true;
    return false;
}

// A flat rectangle standing on a wall whose outward normal is `out` (level), seen from
// outside: half-width `w` along the wall, half-height `hh`.
void panel(MeshChunk& c, Vector3 centre, Vector3 out, float w, float hh) {
    // `out` turned a quarter about the vertical gives the direction along the wall, so `out` must
    // have unit length for `w` to be in metres.
    Vector3 right{-out.z, 0, out.x}, up{0, hh, 0};
    right = right * w;
    quad(c, centre - right - up, centre - right + up, centre + right + up, centre + right - up);
}

}  // namespace

// Keeps the nearest segment, the earlier one on a tie, while `run` adds up the lengths already
// passed, so `along` is the distance from the first point to the closest one. For the line (0,0),
// (10,0), (10,10) and p = (12,5) it returns 2, with closest (10,5) and along 15. An open line of
// fewer than two points returns 1e30 and leaves both outputs untouched.
float DistanceToPolyline(Vector2 p, const std::vector<Vector2>& line, bool loop, Vector2* closest, float* along) {
    float best = 1e30f, run = 0;
    size_t n = line.size();
    for (size_t i = 0; i + 1 < n + (loop ? 1 : 0); ++i) {
        Vector2 c;
        const Vector2 a = line[i], b = line[(i + 1) % n];
        float d = segDistance(p, a, b, &c);
        if (d < best) {
            best = d;
            if (closest) *closest = c;
            if (along) *along = run + (c - a).magnitude();
        }
        run += (b - a).magnitude();
    }
    return best;
}

// Covers the terrain's squares with rectangles of a single tag, each square in exactly one of
// them. With one tag on 40 by 40 squares the limit of 16 splits each axis into 16, 16 and 8,
// giving nine regions.
std::vector<TerrainGrid::Region> TerrainGrid::regions() const {
    int n = points - 1;
    std::vector<Region> out;
    if (n < 1) return out;
    std::vector<bool> taken(squareTags.size(), false);
    auto free = [&](int x, int z, int tag) {
        size_t i = static_cast<size_t>(z) * n + x;
        return !taken[i] && squareTags[i] == tag;
    };
    // Grown right along the row, then down over whole rows of the same tag.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            int tag = squareTags[static_cast<size_t>(z) * n + x];
            if (!free(x, z, tag)) continue;
            // x1 and z1 are exclusive ends. The width is settled first and then held, so a further
            // row joins only if it is free and of the same tag over that whole width.
            int x1 = x + 1, z1 = z + 1;
            while (x1 < n && x1 - x < kMaxRegion && free(x1, z, tag)) ++x1;
            for (; z1 < n && z1 - z < kMaxRegion; ++z1) {
                bool whole = true;
                for (int k = x; k < x1 && whole; ++k) whole = free(k, z1, tag);
                if (!whole) break;
            }
            // Squares are marked as soon as their region is fixed, so the scan steps over them
            // later and regions cannot overlap.
            for (int zz = z; zz < z1; ++zz)
                for (int k = x; k < x1; ++k) taken[static_cast<size_t>(zz) * n + k] = true;
            out.push_back({tag, x, z, x1, z1});
        }
    return out;
}

// The order matters. height() needs the road profiles and the tracks, so both come before the
// terrain that samples it. Buildings come before windows and doors, which walk the stored
// footprints and look up the roof, neon and lit window chunks without making them.
MapGeometry::MapGeometry(const MapDescription& map) : map_(map) {
    // Set before gradeRoads(), which keeps roads above this level. Flat ground at baseHeight
    // therefore stands 1 m clear of the water.
    waterLevel_ = map.baseHeight - 1.0f;
    gradeRoads();
    layTracks();
    buildTerrain();
    buildRoads();
    buildBridges();
    buildRailways();
    buildBuildings();
    buildYards();
    buildWater();
    buildDams();
    buildArena();
    buildJumps();
    buildBorder();
    buildWindowsAndDoors();
    buildRoadMarkings();
    buildKerbsAndCrossings();
}

// Each hill is a cosine bump: full height at its centre, half at half its radius, and level where
// it meets the ground at the rim. A hill 10 m high with a radius of 100 adds 5 m at 50 m out.
// Overlapping hills add up.
float MapGeometry::natural(Vector2 p) const {
    float h = map_.baseHeight;
    for (const Hill& hill : map_.hills) {
        float d = (p - hill.at).magnitude();
        if (d < hill.radius) h += hill.height * 0.5f * (1.0f + std::cos(eng::kPi * d / hill.radius));
    }
    return h;
}

// Distance to the nearest shore, negative inside the water. `edge` receives the depth and half
// width of whichever river or lake won, so the bed is shaped by that one. With no open water the
// result is 1e30 and `edge` is left as it was. Frozen lakes are left out here; onIce() and
// height() deal with them.
float MapGeometry::waterDistance(Vector2 p, WaterEdge* edge) const {
    float best = 1e30f;
    auto take = [&](float d, float depth, float half) {
        if (d >= best) return;
        best = d;
        if (edge) *edge = {depth, half};
    };
    for (const River& r : map_.rivers) take(DistanceToPolyline(p, r.points, false) - r.width * 0.5f, r.depth, r.width * 0.5f);
    for (const Lake& k : map_.lakes)
        if (!k.frozen) take((p - k.at).magnitude() - k.radius, k.depth, k.radius);
    return best;
}

bool MapGeometry::onIce(Vector2 p) const {
    for (const Lake& k : map_.lakes)
        if (k.frozen && (p - k.at).magnitude() < k.radius) return true;
    return false;
}

// The margin shrinks the circle, so a point must be that far inside the wall. A radius of 0 means
// there is no arena, and then every point counts as inside.
bool MapGeometry::insideArena(Vector2 p, float margin) const {
    const ArenaWall& a = map_.arena;
    return a.radius <= 0 || (p - a.at).magnitude() <= a.radius - margin;
}

// Each graded road gets a height every few metres along it: the terrain under it (and above
// the water) cut down to the steepest profile under it that keeps the grade, and filled up
// to the lowest over it that does; the road runs between the two. A bridge's road is
// raised besides to its deck over the water and the ramps either side.
MapGeometry::Profile MapGeometry::grade(const std::vector<Vector2>& line, bool loop, float limit, float deckAbove) const {
    // A loop is closed by repeating its first point, so that the sampling below covers the last
    // stretch as well.
    std::vector<Vector2> pts = line;
    if (loop) pts.push_back(pts.front());
    Profile out;
    float length = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) length += (pts[i + 1] - pts[i]).magnitude();
    // One sample a step plus one for the end, with the last sample clamped to the line's length.
    // If the step were 4 m, a 10 m line would get four samples, at 0, 4, 8 and 10 m. A line of
    // zero length gets one, which profileHeight() treats as no profile.
    const size_t n = static_cast<size_t>(std::ceil(length / out.step)) + 1;
    std::vector<float> ground(n);
    out.deck.assign(n, false);
    size_t seg = 0;
    float segStart = 0;
    for (size_t i = 0; i < n; ++i) {
        float s = std::min(static_cast<float>(i) * out.step, length);
        // s only grows, so the segment index moves forward and never restarts. The bound on seg
        // stops it at the last segment, so pts[seg + 1] stays valid even if rounding puts s
        // slightly past the end.
        while (seg + 2 < pts.size() && segStart + (pts[seg + 1] - pts[seg]).magnitude() < s)
            segStart += (pts[seg + 1] - pts[seg]).magnitude(), ++seg;
        Vector2 a = pts[seg], b = pts[seg + 1];
        float len = (b - a).magnitude();
        Vector2 c = a + (b - a) * (len > 0 ? std::clamp((s - segStart) / len, 0.0f, 1.0f) : 0.0f);
        // Low ground is lifted to 1 m above the water line before grading, which is what carries a
        // road without a bridge over a river on an embankment.
        ground[i] = std::max(natural(c), waterLevel_ + 1.0f);
        out.deck[i] = deckAbove > 0 && waterDistance(c, nullptr) < kDeckBank;
    }
    // A margin under the limit, for the slopes between samples.
    const float rise = limit * out.step * 0.9f;
    // Samples off the deck start at -1e30, so in the final maximum they count only where a ramp
    // from the deck reaches them.
    std::vector<float> cut = ground, fill = ground, deck(n, -1e30f);
    for (size_t i = 0; i < n; ++i)
        if (out.deck[i]) deck[i] = waterLevel_ + deckAbove;
    // The forward pass limits each sample against the one before it, the backward pass against the
    // one after; both are needed to hold the grade in both directions. With ground 0, 0, 10, 0, 0
    // and a rise of 1, cut becomes 0, 0, 1, 0, 0 and fill 8, 9, 10, 9, 8.
    for (size_t i = 1; i < n; ++i) {
        cut[i] = std::min(cut[i], cut[i - 1] + rise);
        fill[i] = std::max(fill[i], fill[i - 1] - rise);
        deck[i] = std::max(deck[i], deck[i - 1] - rise);
    }
    // The test decrements before the body runs, so the loop starts at n - 2 and ends after 0
    // without the unsigned index going negative.
    for (size_t i = n - 1; i-- > 0;) {
        cut[i] = std::min(cut[i], cut[i + 1] + rise);
        fill[i] = std::max(fill[i], fill[i + 1] - rise);
        deck[i] = std::max(deck[i], deck[i + 1] - rise);
    }
    out.heights.resize(n);
    // The middle of cut and fill shares the earthwork between digging and filling: the example
    // above gives 4, 4.5, 5.5, 4.5, 4. Neither averaging nor taking the higher of two profiles can
    // make a step steeper than theirs, so the grade limit survives.
    for (size_t i = 0; i < n; ++i) out.heights[i] = std::max((cut[i] + fill[i]) * 0.5f, deck[i]);
    return out;
}

void MapGeometry::gradeRoads() {
    // One entry per road, at the same index as in map_.roads. Roads neither graded nor bridged
    // keep an empty profile, which profileHeight() reads as "follow the terrain".
    profiles_.assign(map_.roads.size(), {});
    for (size_t r = 0; r < map_.roads.size(); ++r) {
        const Road& road = map_.roads[r];
        if (road.graded || road.bridge)
            profiles_[r] = grade(road.points, road.loop, map_.maxRoadGrade, road.bridge ? road.deck : 0);
    }
}

float MapGeometry::roadCentreHeight(int road, Vector2 p) const {
    const Road& r = map_.roads[static_cast<size_t>(road)];
    return profileHeight(profiles_[static_cast<size_t>(road)], r.points, r.loop, p);
}

// Finds the closest point on the line and interpolates between the two samples around its distance
// along it. Points straight across from each other share that distance, which is what keeps a road
// level over its width.
float MapGeometry::profileHeight(const Profile& profile, const std::vector<Vector2>& line, bool loop, Vector2 p) const {
    Vector2 c;
    float along = 0;
    DistanceToPolyline(p, line, loop, &c, &along);
    // Without a profile the height is taken at the centre line, not at p, so an ungraded road is
    // level across as well.
    if (profile.heights.size() < 2) return std::max(natural(c), waterLevel_ + 1.0f);
    float f = along / profile.step;
    // Capped at the last but one sample, so that i + 1 exists at the very end of the line.
    size_t i = std::min(static_cast<size_t>(std::max(f, 0.0f)), profile.heights.size() - 2);
    float t = std::clamp(f - static_cast<float>(i), 0.0f, 1.0f);
    return profile.heights[i] + (profile.heights[i + 1] - profile.heights[i]) * t;
}

// Measures to the centre line, so callers subtract half the width themselves. `road` is written
// only when one is found; height() and groundHeight() start it at -1 and test for that.
float MapGeometry::distanceToRoad(Vector2 p, int* road) const {
    float best = 1e30f;
    for (size_t i = 0; i < map_.roads.size(); ++i) {
        const Road& r = map_.roads[i];
        float d = DistanceToPolyline(p, r.points, r.loop);
        if (d < best) {
            best = d;
            if (road) *road = static_cast<int>(i);
        }
    }
    return best;
}

// The layers are tried in order of priority and a return ends the search: the road first, then the
// track bed, then ice, then open water. Moving a layer changes what wins where two meet, for
// instance a road crossing a river.
float MapGeometry::height(Vector2 p) const {
    float h = natural(p);
    // Roads run level across their width and cross rivers on embankments.
    int ri = -1;
    float dr = distanceToRoad(p, &ri);
    // Near a deck the road leaves the ground alone, so the river bed carries on beneath the bridge
    // instead of rising to meet it.
    if (ri >= 0 && !(dr < map_.roads[ri].width * 0.5f + 12 && onDeck(ri, p))) {
        const Road& road = map_.roads[ri];
        float half = road.width * 0.5f;
        float roadH = roadCentreHeight(ri, p);
        // For a 12 m road, half is 6: the ground is level to 8 m from the centre line and eases
        // back into the terrain by 18 m. At 13 m, t is 0.5 and the height is midway between the
        // two.
        if (dr < half + 2) return roadH;
        if (dr < half + 12) {
            float t = (dr - half - 2) / 10.0f;
            h = roadH + (h - roadH) * t * t * (3 - 2 * t);
        }
        // Returning here keeps the upper part of the embankment from being cut away by the track,
        // ice and water steps below.
        if (dr < half + 6) return h;
    }
    // Tracks lie on a level bed, the ground easing into it either side.
    int ti = -1;
    float dt = distanceToTrack(p, &ti);
    if (ti >= 0 && dt < kBedHalf + 10) {
        float bed = trackHeight(ti, p);
        if (dt < kBedHalf + 1) return bed;
        float t = (dt - kBedHalf - 1) / 9.0f;
        h = bed + (h - bed) * t * t * (3 - 2 * t);
    }
    // Frozen lakes are flat ice a little over the water line, their banks sloping down to it.
    for (const Lake& k : map_.lakes) {
        if (!k.frozen) continue;
        float d = (p - k.at).magnitude() - k.radius;
        const float ice = waterLevel_ + 0.3f;
        if (d <= 0) return ice;
        if (d < 15) return ice + (h - ice) * (d / 15.0f);
    }
    // Both branches take the lower of the existing ground and the water's own shape, so water digs
    // but never raises. They meet at the shore, 0.5 m above the water line, and the outer one
    // returns to the terrain by 15 m out.
    WaterEdge edge;
    float dw = waterDistance(p, &edge);
    if (dw < 15) {
        float bed = waterLevel_ - edge.depth;
        if (dw <= 0) {
            float half = edge.half;
            // A river 30 m wide and 4 m deep with its water line at -1 has its bed at -5. Halfway
            // to the bank t is 0.5 and the ground is -5 + 4.5 * 0.25 = -3.875; at the bank it
            // reaches -0.5.
            float t = std::clamp(1.0f + dw / half, 0.0f, 1.0f);  // 0 mid-water, 1 at the bank
            return std::min(h, bed + (waterLevel_ + 0.5f - bed) * t * t);
        }
        float t = dw / 15.0f;
        return std::min(h, waterLevel_ + 0.5f + (h - waterLevel_ - 0.5f) * t);
    }
    return h;
}

// Gives the height of the flat triangles of the grid, which between grid points differs from the
// smooth height(). Points outside the map take the nearest edge, and without a grid it falls back
// to height(). With corners h(0,0) = 0, h(1,0) = 2, h(0,1) = 4, h(1,1) = 8 and p at fx 0.25, fz
// 0.75, the result is 1 + 3 = 4.
float MapGeometry::groundHeight(Vector2 p) const {
    const TerrainGrid& t = terrain_;
    int n = t.points - 1;
    if (n < 1) return height(p);
    float gx = std::clamp(p.x / t.step, 0.0f, static_cast<float>(n)), gz = std::clamp(p.y / t.step, 0.0f, static_cast<float>(n));
    int x = std::min(static_cast<int>(gx), n - 1), z = std::min(static_cast<int>(gz), n - 1);
    float fx = gx - static_cast<float>(x), fz = gz - static_cast<float>(z);
    auto h = [&](int dx, int dz) { return t.heights[static_cast<size_t>(z + dz) * t.points + x + dx]; };
    // Each square is split from (x, z) to (x + 1, z + 1).
    float ground = fz >= fx ? h(0, 0) + (h(1, 1) - h(0, 1)) * fx + (h(0, 1) - h(0, 0)) * fz
                            : h(0, 0) + (h(1, 0) - h(0, 0)) * fx + (h(1, 1) - h(1, 0)) * fz;
    int road = -1;
    float toRoad = distanceToRoad(p, &road);
    // The road strip is its own mesh laid over the terrain, so within its width the higher of the
    // two surfaces counts.
    if (road >= 0 && toRoad <= map_.roads[static_cast<size_t>(road)].width * 0.5f) ground = std::max(ground, roadTop(road, p) + kRoadLift);
    return ground;
}

// Lying within a river's outline is not enough: an embankment there stands above the water line,
// and so does the outermost rim of the bed.
bool MapGeometry::inWater(Vector2 p) const {
    if (onDeck(p)) return false;
    return waterDistance(p, nullptr) < 0 && height(p) < waterLevel_;
}

bool MapGeometry::inside(Vector2 p, float margin) const {
    return p.x >= margin && p.y >= margin && p.x <= map_.size - margin && p.y <= map_.size - margin;
}

bool MapGeometry::inBuilding(Vector2 p, float margin) const {
    for (const Footprint& f : buildings_)
        if (p.x >= f.min.x - margin && p.x <= f.max.x + margin && p.y >= f.min.y - margin && p.y <= f.max.y + margin)
            return true;
    return false;
}

// Links are recorded both ways. The crossing test catches roads that meet between their points;
// the point tests catch one that stops at another's side, within half of both widths: 10 m for
// roads of 12 and 8 m.
std::vector<std::vector<int>> MapGeometry::roadLinks() const {
    size_t n = map_.roads.size();
    std::vector<std::vector<int>> links(n);
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b) {
            const Road& ra = map_.roads[a];
            const Road& rb = map_.roads[b];
            float reach = (ra.width + rb.width) * 0.5f;
            bool touch = polylinesCross(ra, rb);
            for (Vector2 p : ra.points) touch |= DistanceToPolyline(p, rb.points, rb.loop) <= reach;
            for (Vector2 p : rb.points) touch |= DistanceToPolyline(p, ra.points, ra.loop) <= reach;
            if (touch) {
                links[a].push_back(static_cast<int>(b));
                links[b].push_back(static_cast<int>(a));
            }
        }
    return links;
}

int MapGeometry::triangleCount() const {
    int n = 0;
    for (const MeshChunk& c : chunks_) n += static_cast<int>(c.vertices.size() / 3);
    return n;
}

// Finds a chunk by name or makes it. Tag, layer, colour and collider count only on the call that
// creates it; later calls with the same name ignore them. A new chunk can move the others in
// memory, so a reference taken earlier must not be used after a call that may add one.
MeshChunk& MapGeometry::chunk(const std::string& name, const std::string& tag, int layer, Color color, bool collider) {
    for (MeshChunk& c : chunks_)
        if (c.name == name) return c;
    MeshChunk c;
    c.name = name;
    c.tag = tag;
    c.layer = layer;
    c.color = color;
    c.collider = collider;
    chunks_.push_back(std::move(c));
    return chunks_.back();
}

void MapGeometry::buildTerrain() {
    // The cell size is rounded down so that whole squares fill the map: a size of 2010 with cells
    // of 20 gives 101 squares of about 19.9 m.
    int n = std::max(2, static_cast<int>(std::ceil(map_.size / map_.cell)));
    float step = map_.size / static_cast<float>(n);
    auto colorOf = [&](const std::string& tag) {
        for (auto& [t, c] : map_.look.groundColors)
            if (t == tag) return c;
        return map_.look.ground;
    };
    auto tagAt = [&](Vector2 p) -> std::string {
        if (onIce(p)) return "Slippery";
        // Later patches lie over earlier ones.
        for (auto it = map_.patches.rbegin(); it != map_.patches.rend(); ++it)
            if (p.x >= it->min.x && p.x <= it->max.x && p.y >= it->min.y && p.y <= it->max.y) return it->tag;
        return "Ground";
    };
    // Each grid point is sampled once and shared by the squares around it, so neighbouring squares
    // meet without gaps even where they go into different chunks.
    std::vector<float> h((n + 1) * (n + 1));
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) h[z * (n + 1) + x] = height({x * step, z * step});
    terrain_.points = n + 1;
    terrain_.step = step;
    terrain_.heights = h;
    terrain_.squareTags.resize(static_cast<size_t>(n) * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            Vector2 c{(x + 0.5f) * step, (z + 0.5f) * step};
            std::string tag = tagAt(c);
            // Tags are numbered in the order they first turn up, and squareTags holds those
            // numbers, which regions() then compares.
            auto known = std::find(terrain_.tags.begin(), terrain_.tags.end(), tag);
            if (known == terrain_.tags.end()) known = terrain_.tags.insert(known, tag);
            terrain_.squareTags[static_cast<size_t>(z) * n + x] = static_cast<int>(known - terrain_.tags.begin());
            // The tag's own chunk carries its colliders; lighter and darker stretches of the
            // same ground are chunks of their own.
            MeshChunk* m = &chunk("Terrain " + tag, tag, 15, colorOf(tag), true);
            // The new name and colour are worked out from m before chunk() runs, so it does not
            // matter if adding the toned chunk moves the old one.
            if (int tone = groundTone(c); tone != 0)
                m = &chunk(m->name + (tone > 0 ? " light" : " dark"), tag, 15, ToneOf(m->color, tone), true);
            Vector3 a{x * step, h[z * (n + 1) + x], z * step};
            Vector3 b{x * step, h[(z + 1) * (n + 1) + x], (z + 1) * step};
            Vector3 d{(x + 1) * step, h[(z + 1) * (n + 1) + x + 1], (z + 1) * step};
            Vector3 e{(x + 1) * step, h[z * (n + 1) + x + 1], z * step};
            quad(*m, a, b, d, e);
        }
}

void MapGeometry::buildRoads() {
    MeshChunk& m = chunk("Roads", "Ground", 15, map_.look.road, true);
    for (size_t ri = 0; ri < map_.roads.size(); ++ri) {
        const Road& r = map_.roads[ri];
        std::vector<Vector2> pts = r.points;
        if (r.loop) pts.push_back(pts.front());
        float half = r.width * 0.5f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector2 a = pts[i], b = pts[i + 1];
            Vector2 dir = (b - a).normalized();
            Vector2 side{dir.y, -dir.x};
            float len = (b - a).magnitude();
            // Long segments are cut into pieces of 8 m up to just under 16 m, so that the strip
            // follows the road's changing height; a 100 m segment gets 12.
            int steps = std::max(1, static_cast<int>(len / 8.0f));
            // Segments run a little past their ends so that bends and crossings close up.
            for (int s = 0; s < steps; ++s) {
                Vector2 p0 = a + dir * (len * s / steps - (s == 0 ? half * 0.5f : 0));
                Vector2 p1 = a + dir * (len * (s + 1) / steps + (s + 1 == steps ? half * 0.5f : 0));
                auto y = [&](Vector2 p) { return roadTop(static_cast<int>(ri), p) + kRoadLift; };
                Vector2 l0 = p0 - side * half, r0 = p0 + side * half, l1 = p1 - side * half, r1 = p1 + side * half;
                quad(m, at(l0, y(l0)), at(l1, y(l1)), at(r1, y(r1)), at(r0, y(r0)));
                // A slab whose top is the strip, running along it and level across it.
                Vector3 top0 = at(p0, (y(l0) + y(r0)) * 0.5f), top1 = at(p1, (y(l1) + y(r1)) * 0.5f);
                eng::Quaternion turn = eng::Quaternion::LookRotation(top1 - top0, Vector3::up());
                // The box's centre is dropped by half its depth along its own down direction, not
                // straight down, so that its top face stays on the strip on a slope too.
                boxes_.push_back({m.name, (top0 + top1) * 0.5f - turn * Vector3{0, kRoadSlab * 0.5f, 0}, turn,
                                  {r.width, kRoadSlab, (top1 - top0).magnitude()}});
            }
        }
    }
}

void MapGeometry::buildBuildings() {
    for (const District& d : map_.districts) {
        const BuildingStyle* style = nullptr;
        for (const BuildingStyle& s : map_.look.styles)
            if (s.name == d.style) style = &s;
        BuildingStyle fallback;
        fallback.walls = {{0.8f, 0.78f, 0.72f, 1}};
        fallback.roof = {0.45f, 0.4f, 0.38f, 1};
        if (!style) style = &fallback;
        // The seed mixes the map's and the district's, so the same description gives the same
        // buildings each time.
        Lcg rng(static_cast<uint64_t>(map_.seed) * 7919u + static_cast<uint64_t>(d.seed));
        // Only whole lots are used: 100 m holds four lots of 24 m and leaves 4 m empty. The small
        // allowance keeps rounding from dropping the last lot of an exact fit.
        for (float z = d.min.y; z + d.lotSize <= d.max.y + 0.01f; z += d.lotSize)
            for (float x = d.min.x; x + d.lotSize <= d.max.x + 0.01f; x += d.lotSize) {
                // All of a lot's draws come before the first `continue`. A lot left empty or
                // blocked uses up its numbers too, so moving a road does not reshuffle the
                // buildings after it.
                float roll = rng.next();
                float sizeX = rng.range(style->minSize, std::min(style->maxSize, d.lotSize - 4));
                float sizeZ = rng.range(style->minSize, std::min(style->maxSize, d.lotSize - 4));
                float tall = rng.range(style->minHeight, style->maxHeight);
                // The modulo keeps the index in range should the product round up to the number of
                // colours.
                size_t colour = static_cast<size_t>(rng.next() * style->walls.size()) % style->walls.size();
                if (roll > d.fill) continue;
                Vector2 c{x + d.lotSize * 0.5f, z + d.lotSize * 0.5f};
                Vector2 half{sizeX * 0.5f, sizeZ * 0.5f};
                Vector2 mn = c - half, mx = c + half;
                // Keep lots clear of roads, rivers and the map edge.
                bool blocked = !inside(mn, 20) || !inside(mx, 20);
                for (const Road& r : map_.roads)
                    if (DistanceToPolyline(c, r.points, r.loop) < r.width * 0.5f + 4 + std::max(half.x, half.y))
                        blocked = true;
                if (!clearOfWorks(c, std::max(half.x, half.y))) blocked = true;
                for (Vector2 p : {mn, mx, Vector2{mn.x, mx.y}, Vector2{mx.x, mn.y}, c})
                    if (waterDistance(p, nullptr) < 8 || onIce(p) || !insideArena(p, 10)) blocked = true;
                if (blocked) continue;
                // The walls start 1 m below the lowest corner so that no gap opens on a slope.
                // With corners at 3, 4, 5 and 4 and a height of 10, they run from 2 to 13.
                float base = std::min({height(mn), height(mx), height({mn.x, mx.y}), height({mx.x, mn.y})}) - 1.0f;
                float top = base + 1.0f + tall;
                MeshChunk& walls = chunk("Buildings " + d.style + " " + std::to_string(colour), "Untagged", 0,
                                         style->walls[colour], true);
                box(walls, {mn.x, base, mn.y}, {mx.x, top, mx.y});
                boxes_.push_back({walls.name, {c.x, (base + top) * 0.5f, c.y}, eng::Quaternion::identity(),
                                  {mx.x - mn.x, top - base, mx.y - mn.y}});
                // This call may move the chunks, so `walls` must not be used from here on.
                MeshChunk& roof = chunk("Roofs " + d.style, "Untagged", 0, style->roof, false);
                box(roof, {mn.x - 0.4f, top, mn.y - 0.4f}, {mx.x + 0.4f, top + 0.5f, mx.y + 0.4f});
                buildingFront(*style, mn, mx, base + 1.0f, top);
                // The stored top includes the half-metre roof slab, which buildWindowsAndDoors()
                // takes off again to find the wall's top. The stored ground is that of the lowest
                // corner.
                buildings_.push_back({mn, mx, top + 0.5f, base + 1.0f, style->windows.has_value(), d.style});
            }
    }
}

// Lit windows in rows up each wall, some dark, and a neon band under the roof edge.
void MapGeometry::buildingFront(const BuildingStyle& style, Vector2 mn, Vector2 mx, float base, float top) {
    struct Wall {
        Vector2 from, to;
        Vector3 out;
    } walls[] = {{{mn.x, mn.y}, {mx.x, mn.y}, {0, 0, -1}},
                 {{mx.x, mn.y}, {mx.x, mx.y}, {1, 0, 0}},
                 {{mx.x, mx.y}, {mn.x, mx.y}, {0, 0, 1}},
                 {{mn.x, mx.y}, {mn.x, mn.y}, {-1, 0, 0}}};
    // Which windows are lit comes from the building's place, not the district's draws.
    Lcg lit(static_cast<uint64_t>(std::fabs(mn.x * 131.0f + mn.y * 7.0f)));
    for (const Wall& w : walls) {
        Vector2 along = w.to - w.from;
        float width = along.magnitude();
        Vector3 off = w.out * 0.06f;
        if (style.windows) {
            MeshChunk& glass = chunk("Windows " + style.name, "Untagged", 0, *style.windows, false);
            glass.glows = true;
            // A 12 m wall gets three columns, centred 2, 6 and 10 m along it. A narrow wall still
            // gets one.
            int columns = std::max(1, static_cast<int>(width / 3.2f));
            // y is a window's middle. The upper limit keeps panes below the neon band: a 10 m wall
            // has rows at 2 and 5.2 m, and one at 8.4 would be too high.
            for (float y = base + 2.0f; y + 1.0f < top - 0.8f; y += 3.2f)
                for (int i = 0; i < columns; ++i) {
                    if (lit.next() < 0.35f) continue;
                    Vector2 c = w.from + along * ((static_cast<float>(i) + 0.5f) / static_cast<float>(columns));
                    panel(glass, Vector3{c.x, y, c.y} + off, w.out, 0.7f, 0.8f);
                }
        }
        if (style.neon) {
            MeshChunk& neon = chunk("Neon " + style.name, "Untagged", 0, *style.neon, false);
            neon.glows = true;
            Vector2 c = (w.from + w.to) * 0.5f;
            // Set half as far out again as the windows, 0.09 m from the wall.
            panel(neon, Vector3{c.x, top - 0.45f, c.y} + off * 1.5f, w.out, width * 0.5f, 0.25f);
        }
    }
}

void MapGeometry::buildWater() {
    if (map_.rivers.empty() && std::none_of(map_.lakes.begin(), map_.lakes.end(), [](const Lake& k) { return !k.frozen; }))
        return;
    MeshChunk& m = chunk("Water", "Untagged", 17, map_.look.water, false);
    for (const Lake& k : map_.lakes) {
        if (k.frozen) continue;
        const int sides = 32;
        // The sheet runs 6 m past the shore so that its rim ends under the bank. The slack also
        // covers the flat sides of the 32-sided outline, which cut in by about half a metre on a
        // lake of radius 100.
        const float r = k.radius + 6;
        for (int i = 0; i < sides; ++i) {
            float a0 = 2 * eng::kPi * static_cast<float>(i) / sides, a1 = 2 * eng::kPi * static_cast<float>(i + 1) / sides;
            m.vertices.insert(m.vertices.end(), {at(k.at, waterLevel_),
                                                 at(k.at + Vector2{std::sin(a0), std::cos(a0)} * r, waterLevel_),
                                                 at(k.at + Vector2{std::sin(a1), std::cos(a1)} * r, waterLevel_)});
        }
    }
    for (const River& r : map_.rivers) {
        float half = r.width * 0.5f + 6;
        for (size_t i = 0; i + 1 < r.points.size(); ++i) {
            Vector2 a = r.points[i], b = r.points[i + 1];
            Vector2 dir = (b - a).normalized();
            Vector2 side{dir.y, -dir.x};
            // Each strip overruns both ends by its half width, which closes the outer corner where
            // the river bends.
            Vector2 a0 = a - dir * half, b0 = b + dir * half;
            float y = waterLevel_;
            quad(m, at(a0 - side * half, y), at(b0 - side * half, y), at(b0 + side * half, y), at(a0 + side * half, y));
        }
    }
}

// The arena's wall: straight pieces round a circle, standing on the ground.
void MapGeometry::buildArena() {
    const ArenaWall& a = map_.arena;
    if (a.radius <= 0) return;
    MeshChunk& m = chunk("Arena Wall", "Untagged", 0, map_.look.border, true);
    const int pieces = std::max(24, static_cast<int>(2 * eng::kPi * a.radius / 16));
    // A radius of 100 gives 39 pieces with a chord of about 16.1 m; the extra metre makes
    // neighbours overlap, as they stand slightly outside the circle.
    const float chord = 2 * a.radius * std::sin(eng::kPi / static_cast<float>(pieces)) + 1.0f;
    for (int i = 0; i < pieces; ++i) {
        float angle = 2 * eng::kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(pieces);
        // The wall is 2 m thick, so moving its middle out by 1 m puts the inner face on the
        // arena's radius.
        Vector2 c = a.at + Vector2{std::sin(angle), std::cos(angle)} * (a.radius + 1);
        float base = height(c) - 2;
        Vector3 center{c.x, base + (a.height + 2) * 0.5f, c.y}, size{chord, a.height + 2, 2};
        eng::Quaternion turn = eng::Quaternion::Euler(0, angle * eng::kRad2Deg, 0);
        box(m, center, turn, size);
        boxes_.push_back({m.name, center, turn, size});
    }
}

void MapGeometry::buildJumps() {
    if (map_.jumps.empty()) return;
    MeshChunk& m = chunk("Jumps", "Ground", 15, map_.look.road * 1.3f, true);
    for (const Jump& j : map_.jumps) {
        eng::Quaternion q = eng::Quaternion::Euler(0, j.heading, 0);
        float ground = height(j.at);
        auto p = [&](float x, float y, float z) {
            Vector3 local = q * Vector3{x, y, z};
            return Vector3{j.at.x + local.x, ground + local.y, j.at.y + local.z};
        };
        float w = j.width * 0.5f, l = j.length * 0.5f, h = j.height;
        // A ramp rising along its heading to its top edge, with a slope as long down the far
        // side, so that a car coming the other way drives over it too: slopes and sides.
        const float back = l + j.length;
        // With a length of 14 the ramp climbs from -7 to its edge at 7, and the far slope comes
        // down at 21. The feet lie 0.3 m under the ground height so that a car meets no step
        // there.
        quad(m, p(-w, -0.3f, -l), p(-w, h, l), p(w, h, l), p(w, -0.3f, -l));
        quad(m, p(w, -0.3f, back), p(w, h, l), p(-w, h, l), p(-w, -0.3f, back));
        m.vertices.insert(m.vertices.end(), {p(-w, -0.3f, -l), p(-w, -0.3f, back), p(-w, h, l)});
        m.vertices.insert(m.vertices.end(), {p(w, -0.3f, -l), p(w, h, l), p(w, -0.3f, back)});
        // The six corners form a convex wedge, so their hull matches the drawn ramp exactly.
        hulls_.push_back({m.name, {p(-w, -0.3f, -l), p(w, -0.3f, -l), p(-w, h, l), p(w, h, l), p(-w, -0.3f, back), p(w, -0.3f, back)}});
    }
}

void MapGeometry::buildBorder() {
    // Posts every 40 m round the edge, joined by a board along their tops, show where the
    // map ends before a car reaches it: a fence line reads from afar where lone posts get
    // lost against the ground. On a night map it glows, or the dark would hide it.
    MeshChunk& m = chunk("Border", "Untagged", 0, map_.look.border, false);
    m.glows = map_.look.night;
    float s = map_.size;
    constexpr float kBoardLow = 3.6f, kBoardHigh = 4.6f, kBoardHalf = 0.15f;
    for (float t = 0; t <= s + 0.01f; t += 40) {
        Vector2 pts[4] = {{t, 2}, {t, s - 2}, {2, t}, {s - 2, t}};
        Vector2 next[4] = {{t + 40, 2}, {t + 40, s - 2}, {2, t + 40}, {s - 2, t + 40}};
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = pts[i];
            float y = height(p);
            box(m, {p.x - 0.6f, y - 0.5f, p.y - 0.6f}, {p.x + 0.6f, y + 5, p.y + 0.6f});
            // The last post on each side has no neighbour to reach, so it gets no board.
            if (t + 40 > s + 0.01f) continue;
            const Vector2 q = next[i];
            const float yq = height(q);
            // The board's corners as box() takes them: its -Z face from -X to +X, then its
            // +Z face; along X the faces are its sides, along Z its ends.
            const bool alongX = i < 2;
            const Vector2 w = alongX ? Vector2{0, kBoardHalf} : Vector2{kBoardHalf, 0};
            // Which corner comes second depends on the direction: along X it is the far post's,
            // along Z the other side of the same post. The heights on the next line must follow
            // the same choice, or the board would twist on sloping ground.
            const Vector2 m0 = p - w, m1 = alongX ? q - w : p + w, n0 = alongX ? p + w : q - w, n1 = q + w;
            const float ym0 = y, ym1 = alongX ? yq : y, yn0 = alongX ? y : yq, yn1 = yq;
            const Vector3 c[8] = {at(m0, ym0 + kBoardLow), at(m1, ym1 + kBoardLow), at(m1, ym1 + kBoardHigh),
                                  at(m0, ym0 + kBoardHigh), at(n0, yn0 + kBoardLow), at(n1, yn1 + kBoardLow),
                                  at(n1, yn1 + kBoardHigh), at(n0, yn0 + kBoardHigh)};
            box(m, c);
        }
    }
}

}  // namespace mapbuilder
