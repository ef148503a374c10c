// The dressing that makes a map read at speed: a door on every building, dark window rows
// where its style lights none of its own, a parapet round every roof, a sign over the door
// of every other building, dashed centre lines on the roads, and the ground's gentle
// changes of tone. All of it goes into meshes the map draws anyway.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/mapbuilder/map_geometry.h"
#include "tools/mapbuilder/mesh_chunks.h"

namespace mapbuilder {

namespace {

constexpr float kStorey = 3.0f;       // window rows and columns this far apart
constexpr float kProud = 0.06f;       // windows and doors stand off their wall
constexpr float kToneCell = 140.0f;   // metres between the ground noise's lattice points
constexpr float kOverhang = 0.4f;     // the roof slab's overhang, as buildBuildings lays it
constexpr float kParapet = 0.5f, kParapetWidth = 0.35f;
constexpr float kSignDepth = 0.2f;

// A face on a wall: centre of its bottom edge `foot`, outward normal `n`, size w x h.
void wallFace(MeshChunk& c, Vector3 foot, Vector2 n, float w, float h) {
    const Vector3 right{-n.y * w * 0.5f, 0, n.x * w * 0.5f};
    const Vector3 up{0, h, 0};
    const Vector3 off{n.x * kProud, 0, n.y * kProud};
    quad(c, foot - right + off, foot - right + up + off, foot + right + up + off, foot + right + off);
}

float hash01(int x, int z, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// A low wall round the roof slab's outer edge: outer face, top and inner face on each side.
void parapet(MeshChunk& c, Vector2 mn, Vector2 mx, float y) {
    const float t = y + kParapet, w = kParapetWidth;
    const Vector2 corners[4] = {{mn.x, mn.y}, {mx.x, mn.y}, {mx.x, mx.y}, {mn.x, mx.y}};
    const Vector2 centre = (mn + mx) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % 4];
        auto inward = [&](Vector2 p) { return Vector2{p.x + (p.x < centre.x ? w : -w), p.y + (p.y < centre.y ? w : -w)}; };
        const Vector2 ia = inward(a), ib = inward(b);
        const Vector2 mid = (a + b) * 0.5f;
        const Vector3 out = at((mid - centre).normalized(), 0);
        facing(c, at(a, y), at(b, y), at(b, t), at(a, t), out);
        facing(c, at(a, t), at(b, t), at(ib, t), at(ia, t), {0, 1, 0});
        facing(c, at(ia, y), at(ib, y), at(ib, t), at(ia, t), out * -1.0f);
    }
}

}  // namespace

Color ToneOf(Color c, int tone) {
    const float k = tone > 0 ? 1.06f : 0.94f;
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

int MapGeometry::groundTone(Vector2 p) const {
    const float gx = p.x / kToneCell, gz = p.y / kToneCell;
    const int x = static_cast<int>(std::floor(gx)), z = static_cast<int>(std::floor(gz));
    const float fx = gx - x, fz = gz - z;
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    const float sx = smooth(fx), sz = smooth(fz);
    const float a = hash01(x, z, map_.seed), b = hash01(x + 1, z, map_.seed);
    const float c = hash01(x, z + 1, map_.seed), d = hash01(x + 1, z + 1, map_.seed);
    const float v = (a + (b - a) * sx) * (1 - sz) + (c + (d - c) * sx) * sz;
    return v < 0.36f ? -1 : v > 0.64f ? 1 : 0;
}

void MapGeometry::buildWindowsAndDoors() {
    if (buildings_.empty()) return;
    chunk("Windows", "Untagged", 0, map_.look.windows, false);
    // Made one after the other: a new chunk can move the ones before it.
    MeshChunk& doors = chunk("Doors", "Untagged", 0, map_.look.doors, false);
    MeshChunk& windows = chunk("Windows", "Untagged", 0, map_.look.windows, false);
    // Only chunks made already, so that the references above stay put.
    auto existing = [&](const std::string& name) -> MeshChunk* {
        for (MeshChunk& c : chunks_)
            if (c.name == name) return &c;
        return nullptr;
    };
    for (const Footprint& f : buildings_) {
        const float wallTop = f.top - 0.5f;
        const Vector2 c = (f.min + f.max) * 0.5f;
        struct Wall {
            Vector2 mid, n;
            float length;
        } walls[] = {{{c.x, f.min.y}, {0, -1}, f.max.x - f.min.x},
                     {{c.x, f.max.y}, {0, 1}, f.max.x - f.min.x},
                     {{f.min.x, c.y}, {-1, 0}, f.max.y - f.min.y},
                     {{f.max.x, c.y}, {1, 0}, f.max.y - f.min.y}};
        // The door faces the nearest road.
        size_t front = 0;
        for (size_t i = 1; i < 4; ++i)
            if (distanceToRoad(walls[i].mid) < distanceToRoad(walls[front].mid)) front = i;
        const float floor = std::max(f.ground, height(walls[front].mid));
        wallFace(doors, at(walls[front].mid, floor), walls[front].n, 1.6f, 2.4f);
        if (MeshChunk* roof = existing("Roofs " + f.style)) parapet(*roof, f.min - Vector2{kOverhang, kOverhang},
                                                                 f.max + Vector2{kOverhang, kOverhang}, f.top);
        // A board over the door, between the ground floor's windows and the next row's; it
        // glows with the building's neon or lit windows where it has them.
        const Wall& fw = walls[front];
        if (hash01(static_cast<int>(f.min.x), static_cast<int>(f.min.y), map_.seed) < 0.5f && fw.length >= 6 &&
            wallTop > floor + 4.2f) {
            MeshChunk* board = existing("Neon " + f.style);
            if (!board) board = existing("Windows " + f.style);
            if (!board) board = &doors;
            const float half = std::min(fw.length - 2.4f, 5.0f) * 0.5f;
            const Vector2 along{-fw.n.y * half, fw.n.x * half};
            const Vector2 p0 = fw.mid - along + fw.n * kProud, p1 = fw.mid + along + fw.n * (kProud + kSignDepth);
            box(*board, {std::min(p0.x, p1.x), floor + 2.75f, std::min(p0.y, p1.y)},
                {std::max(p0.x, p1.x), floor + 3.65f, std::max(p0.y, p1.y)});
        }
        if (f.litWindows) continue;
        for (size_t i = 0; i < 4; ++i) {
            const Wall& w = walls[i];
            const Vector2 along{-w.n.y, w.n.x};
            const int columns = static_cast<int>((w.length - 2.0f) / kStorey);
            const float first = -(columns - 1) * kStorey * 0.5f;
            // Ground-floor windows beside the door only; upper rows all along.
            for (float y = floor + 1.0f; y + 2.2f < wallTop; y += kStorey)
                for (int k = 0; k < columns; ++k) {
                    const float s = first + k * kStorey;
                    if (i == front && y < floor + kStorey && std::fabs(s) < 1.8f) continue;
                    wallFace(windows, at(w.mid + along * s, y), w.n, 1.2f, 1.4f);
                }
        }
    }
}

void MapGeometry::buildRoadMarkings() {
    constexpr float kDash = 3.0f, kGap = 6.0f, kLift = 0.11f;   // kLift: just over the road surface
    MeshChunk& m = chunk("Road Markings", "Untagged", 15, map_.look.markings, false);
    for (size_t r = 0; r < map_.roads.size(); ++r) {
        const Road& road = map_.roads[r];
        if (road.width < 8) continue;   // lanes too narrow to split
        std::vector<Vector2> pts = road.points;
        if (road.loop) pts.push_back(pts.front());
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector2 a = pts[i], b = pts[i + 1];
            const float len = (b - a).magnitude();
            if (len < kDash) continue;
            const Vector2 dir = (b - a) * (1 / len), side{dir.y * 0.12f, -dir.x * 0.12f};
            for (float t = kGap * 0.5f; t + kDash < len; t += kDash + kGap) {
                const Vector2 p0 = a + dir * t, p1 = a + dir * (t + kDash);
                // No lines through junctions.
                bool crossing = false;
                for (size_t o = 0; o < map_.roads.size() && !crossing; ++o)
                    if (o != r)
                        for (Vector2 p : {p0, p1})
                            crossing |= DistanceToPolyline(p, map_.roads[o].points, map_.roads[o].loop) <
                                        map_.roads[o].width * 0.5f + 2;
                if (crossing) continue;
                auto y = [&](Vector2 p) { return height(p) + kLift; };
                quad(m, at(p0 - side, y(p0 - side)), at(p1 - side, y(p1 - side)), at(p1 + side, y(p1 + side)),
                     at(p0 + side, y(p0 + side)));
            }
        }
    }
}

}  // namespace mapbuilder
