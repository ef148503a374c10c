#include "tools/mapbuilder/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/mapbuilder/mesh_chunks.h"

namespace mapbuilder {

namespace {

// A small deterministic generator of its own, so that map output never depends on the
// game's random stream or the standard library's distributions.
struct Lcg {
    uint64_t s;
    explicit Lcg(uint64_t seed) : s(seed * 6364136223846793005ull + 1442695040888963407ull) {}
    float next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((s >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

float segDistance(Vector2 p, Vector2 a, Vector2 b, Vector2* closest) {
    Vector2 ab = b - a;
    float len2 = ab.sqrMagnitude();
    float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vector2 c = a + ab * t;
    if (closest) *closest = c;
    return (p - c).magnitude();
}

constexpr float kRoadLift = 0.08f;  // roads lie this far above the terrain
constexpr float kRoadSlab = 0.6f;  // depth of a road segment's collider under its surface
// Terrain colliders span at most this many squares a side: a collider as wide as the map
// would sit over every query in the broadphase.
constexpr int kMaxRegion = 16;

float cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

bool segmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    Vector2 r = b - a, s = d - c;
    float den = cross(r, s);
    if (std::fabs(den) < 1e-9f) return false;
    float t = cross(c - a, s) / den, u = cross(c - a, r) / den;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool polylinesCross(const Road& x, const Road& y) {
    size_t nx = x.points.size(), ny = y.points.size();
    for (size_t i = 0; i + 1 < nx + (x.loop ? 1 : 0); ++i)
        for (size_t j = 0; j + 1 < ny + (y.loop ? 1 : 0); ++j)
            if (segmentsCross(x.points[i], x.points[(i + 1) % nx], y.points[j], y.points[(j + 1) % ny])) return true;
    return false;
}

}  // namespace

float DistanceToPolyline(Vector2 p, const std::vector<Vector2>& line, bool loop, Vector2* closest) {
    float best = 1e30f;
    size_t n = line.size();
    for (size_t i = 0; i + 1 < n + (loop ? 1 : 0); ++i) {
        Vector2 c;
        float d = segDistance(p, line[i], line[(i + 1) % n], &c);
        if (d < best) {
            best = d;
            if (closest) *closest = c;
        }
    }
    return best;
}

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
            int x1 = x + 1, z1 = z + 1;
            while (x1 < n && x1 - x < kMaxRegion && free(x1, z, tag)) ++x1;
            for (; z1 < n && z1 - z < kMaxRegion; ++z1) {
                bool whole = true;
                for (int k = x; k < x1 && whole; ++k) whole = free(k, z1, tag);
                if (!whole) break;
            }
            for (int zz = z; zz < z1; ++zz)
                for (int k = x; k < x1; ++k) taken[static_cast<size_t>(zz) * n + k] = true;
            out.push_back({tag, x, z, x1, z1});
        }
    return out;
}

MapGeometry::MapGeometry(const MapDescription& map) : map_(map) {
    waterLevel_ = map.baseHeight - 1.0f;
    buildTerrain();
    buildRoads();
    buildBuildings();
    buildWater();
    buildJumps();
    buildBorder();
    buildWindowsAndDoors();
    buildRoadMarkings();
}

float MapGeometry::natural(Vector2 p) const {
    float h = map_.baseHeight;
    for (const Hill& hill : map_.hills) {
        float d = (p - hill.at).magnitude();
        if (d < hill.radius) h += hill.height * 0.5f * (1.0f + std::cos(eng::kPi * d / hill.radius));
    }
    return h;
}

float MapGeometry::riverDistance(Vector2 p, const River** river) const {
    float best = 1e30f;
    for (const River& r : map_.rivers) {
        float d = DistanceToPolyline(p, r.points, false) - r.width * 0.5f;
        if (d < best) {
            best = d;
            if (river) *river = &r;
        }
    }
    return best;
}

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

float MapGeometry::height(Vector2 p) const {
    float h = natural(p);
    // Roads run level across their width and cross rivers on embankments.
    int ri = -1;
    float dr = distanceToRoad(p, &ri);
    if (ri >= 0) {
        const Road& road = map_.roads[ri];
        Vector2 c;
        DistanceToPolyline(p, road.points, road.loop, &c);
        float half = road.width * 0.5f;
        float roadH = std::max(natural(c), waterLevel_ + 1.0f);
        if (dr < half + 2) return roadH;
        if (dr < half + 12) {
            float t = (dr - half - 2) / 10.0f;
            h = roadH + (h - roadH) * t * t * (3 - 2 * t);
        }
        if (dr < half + 6) return h;
    }
    const River* river = nullptr;
    float dw = riverDistance(p, &river);
    if (river && dw < 15) {
        float bed = waterLevel_ - river->depth;
        if (dw <= 0) {
            float half = river->width * 0.5f;
            float t = std::clamp(1.0f + dw / half, 0.0f, 1.0f);  // 0 mid-river, 1 at the bank
            return std::min(h, bed + (waterLevel_ + 0.5f - bed) * t * t);
        }
        float t = dw / 15.0f;
        return std::min(h, waterLevel_ + 0.5f + (h - waterLevel_ - 0.5f) * t);
    }
    return h;
}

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
    if (road >= 0 && toRoad <= map_.roads[static_cast<size_t>(road)].width * 0.5f) ground = std::max(ground, height(p) + kRoadLift);
    return ground;
}

bool MapGeometry::inWater(Vector2 p) const {
    if (distanceToRoad(p) < 0) return false;
    return riverDistance(p, nullptr) < 0 && height(p) < waterLevel_;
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
    int n = std::max(2, static_cast<int>(std::ceil(map_.size / map_.cell)));
    float step = map_.size / static_cast<float>(n);
    auto colorOf = [&](const std::string& tag) {
        for (auto& [t, c] : map_.look.groundColors)
            if (t == tag) return c;
        return map_.look.ground;
    };
    auto tagAt = [&](Vector2 p) -> std::string {
        // Later patches lie over earlier ones.
        for (auto it = map_.patches.rbegin(); it != map_.patches.rend(); ++it)
            if (p.x >= it->min.x && p.x <= it->max.x && p.y >= it->min.y && p.y <= it->max.y) return it->tag;
        return "Ground";
    };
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
            auto known = std::find(terrain_.tags.begin(), terrain_.tags.end(), tag);
            if (known == terrain_.tags.end()) known = terrain_.tags.insert(known, tag);
            terrain_.squareTags[static_cast<size_t>(z) * n + x] = static_cast<int>(known - terrain_.tags.begin());
            // The tag's own chunk carries its colliders; lighter and darker stretches of the
            // same ground are chunks of their own.
            MeshChunk* m = &chunk("Terrain " + tag, tag, 15, colorOf(tag), true);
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
    for (const Road& r : map_.roads) {
        std::vector<Vector2> pts = r.points;
        if (r.loop) pts.push_back(pts.front());
        float half = r.width * 0.5f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector2 a = pts[i], b = pts[i + 1];
            Vector2 dir = (b - a).normalized();
            Vector2 side{dir.y, -dir.x};
            float len = (b - a).magnitude();
            int steps = std::max(1, static_cast<int>(len / 8.0f));
            // Segments run a little past their ends so that bends and crossings close up.
            for (int s = 0; s < steps; ++s) {
                Vector2 p0 = a + dir * (len * s / steps - (s == 0 ? half * 0.5f : 0));
                Vector2 p1 = a + dir * (len * (s + 1) / steps + (s + 1 == steps ? half * 0.5f : 0));
                auto y = [&](Vector2 p) { return height(p) + kRoadLift; };
                Vector2 l0 = p0 - side * half, r0 = p0 + side * half, l1 = p1 - side * half, r1 = p1 + side * half;
                quad(m, at(l0, y(l0)), at(l1, y(l1)), at(r1, y(r1)), at(r0, y(r0)));
                // A slab whose top is the strip, running along it and level across it.
                Vector3 top0 = at(p0, (y(l0) + y(r0)) * 0.5f), top1 = at(p1, (y(l1) + y(r1)) * 0.5f);
                eng::Quaternion turn = eng::Quaternion::LookRotation(top1 - top0, Vector3::up());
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
        Lcg rng(static_cast<uint64_t>(map_.seed) * 7919u + static_cast<uint64_t>(d.seed));
        for (float z = d.min.y; z + d.lotSize <= d.max.y + 0.01f; z += d.lotSize)
            for (float x = d.min.x; x + d.lotSize <= d.max.x + 0.01f; x += d.lotSize) {
                float roll = rng.next();
                float sizeX = rng.range(style->minSize, std::min(style->maxSize, d.lotSize - 4));
                float sizeZ = rng.range(style->minSize, std::min(style->maxSize, d.lotSize - 4));
                float tall = rng.range(style->minHeight, style->maxHeight);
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
                for (Vector2 p : {mn, mx, Vector2{mn.x, mx.y}, Vector2{mx.x, mn.y}, c})
                    if (riverDistance(p, nullptr) < 8) blocked = true;
                if (blocked) continue;
                float base = std::min({height(mn), height(mx), height({mn.x, mx.y}), height({mx.x, mn.y})}) - 1.0f;
                float top = base + 1.0f + tall;
                MeshChunk& walls = chunk("Buildings " + d.style + " " + std::to_string(colour), "Untagged", 0,
                                         style->walls[colour], true);
                box(walls, {mn.x, base, mn.y}, {mx.x, top, mx.y});
                boxes_.push_back({walls.name, {c.x, (base + top) * 0.5f, c.y}, eng::Quaternion::identity(),
                                  {mx.x - mn.x, top - base, mx.y - mn.y}});
                MeshChunk& roof = chunk("Roofs " + d.style, "Untagged", 0, style->roof, false);
                box(roof, {mn.x - 0.4f, top, mn.y - 0.4f}, {mx.x + 0.4f, top + 0.5f, mx.y + 0.4f});
                buildings_.push_back({mn, mx, top + 0.5f, base + 1.0f});
            }
    }
}

void MapGeometry::buildWater() {
    if (map_.rivers.empty()) return;
    MeshChunk& m = chunk("Water", "Untagged", 17, map_.look.water, false);
    for (const River& r : map_.rivers) {
        float half = r.width * 0.5f + 6;
        for (size_t i = 0; i + 1 < r.points.size(); ++i) {
            Vector2 a = r.points[i], b = r.points[i + 1];
            Vector2 dir = (b - a).normalized();
            Vector2 side{dir.y, -dir.x};
            Vector2 a0 = a - dir * half, b0 = b + dir * half;
            float y = waterLevel_;
            quad(m, at(a0 - side * half, y), at(b0 - side * half, y), at(b0 + side * half, y), at(a0 + side * half, y));
        }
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
        quad(m, p(-w, -0.3f, -l), p(-w, h, l), p(w, h, l), p(w, -0.3f, -l));
        quad(m, p(w, -0.3f, back), p(w, h, l), p(-w, h, l), p(-w, -0.3f, back));
        m.vertices.insert(m.vertices.end(), {p(-w, -0.3f, -l), p(-w, -0.3f, back), p(-w, h, l)});
        m.vertices.insert(m.vertices.end(), {p(w, -0.3f, -l), p(w, h, l), p(w, -0.3f, back)});
        hulls_.push_back({m.name, {p(-w, -0.3f, -l), p(w, -0.3f, -l), p(-w, h, l), p(w, h, l), p(-w, -0.3f, back), p(w, -0.3f, back)}});
    }
}

void MapGeometry::buildBorder() {
    // Posts every 40 m round the edge show where the map ends before a car reaches it.
    MeshChunk& m = chunk("Border", "Untagged", 0, map_.look.border, false);
    float s = map_.size;
    for (float t = 0; t <= s + 0.01f; t += 40) {
        Vector2 pts[4] = {{t, 2}, {t, s - 2}, {2, t}, {s - 2, t}};
        for (Vector2 p : pts) {
            float y = height(p);
            box(m, {p.x - 0.6f, y - 0.5f, p.y - 0.6f}, {p.x + 0.6f, y + 5, p.y + 0.6f});
        }
    }
}

}  // namespace mapbuilder
