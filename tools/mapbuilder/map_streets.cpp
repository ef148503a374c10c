// Town streets: a kerb along each side of a road where it runs past a district, broken where
// another road joins, and a zebra crossing on each road just outside every junction in
// town. Both go into the road markings' mesh, so they cost no draw call of their own.
#include <algorithm>
#include <cmath>

#include "tools/mapbuilder/map_geometry.h"
#include "tools/mapbuilder/mesh_chunks.h"

namespace mapbuilder {

namespace {

constexpr float kTownReach = 40;     // a road this near a district runs through town
constexpr float kKerbWidth = 0.3f;
constexpr float kKerbRise = 0.15f;   // over the road's surface
constexpr float kKerbPiece = 8;      // longest kerb piece; shorter ones follow the ground
constexpr float kJunctionGap = 1.5f; // kerbs stop this far outside a joining road's edge
constexpr float kStep = 0.5f;        // sampling along a road
constexpr float kZebraLength = 3, kZebraStripe = 0.5f, kZebraPitch = 1.0f, kZebraLift = 0.03f;

float distanceToRect(Vector2 p, Vector2 mn, Vector2 mx) {
    const float dx = std::max({mn.x - p.x, 0.0f, p.x - mx.x}), dz = std::max({mn.y - p.y, 0.0f, p.y - mx.y});
    return std::sqrt(dx * dx + dz * dz);
}

// A road's polyline walked by distance: the point and direction at any length along it.
struct Walk {
    std::vector<Vector2> pts;
    std::vector<float> start;  // length along the road at each point
    Walk(const Road& r) : pts(r.points) {
        if (r.loop) pts.push_back(pts.front());
        start.push_back(0);
        for (size_t i = 1; i < pts.size(); ++i) start.push_back(start.back() + (pts[i] - pts[i - 1]).magnitude());
    }
    float length() const { return start.back(); }
    Vector2 at(float s, Vector2* dir) const {
        size_t i = 1;
        while (i + 1 < pts.size() && start[i] < s) ++i;
        const float len = std::max(start[i] - start[i - 1], 1e-4f);
        *dir = (pts[i] - pts[i - 1]) * (1 / len);
        return pts[i - 1] + *dir * std::clamp(s - start[i - 1], 0.0f, len);
    }
};

}  // namespace

void MapGeometry::buildKerbsAndCrossings() {
    if (map_.districts.empty()) return;
    MeshChunk& m = chunk("Road Markings", "Untagged", 15, map_.look.markings, false);
    auto inTown = [&](Vector2 p) {
        for (const District& d : map_.districts)
            if (distanceToRect(p, d.min, d.max) < kTownReach) return true;
        return false;
    };
    // The road other than `self` whose strip (grown by `margin`) covers p, or -1.
    auto otherRoad = [&](Vector2 p, size_t self, float margin) {
        for (size_t o = 0; o < map_.roads.size(); ++o)
            if (o != self && DistanceToPolyline(p, map_.roads[o].points, map_.roads[o].loop) <
                                 map_.roads[o].width * 0.5f + margin)
                return static_cast<int>(o);
        return -1;
    };
    for (size_t r = 0; r < map_.roads.size(); ++r) {
        const Road& road = map_.roads[r];
        const Walk walk(road);
        const float half = road.width * 0.5f;
        const int ri = static_cast<int>(r);
        auto surface = [&](Vector2 p) { return roadTop(ri, p) + kRoadLift; };

        // Kerbs: runs of samples where the kerb's own spot is in town, on the ground and clear
        // of other roads, laid in pieces of at most kKerbPiece.
        for (float sideSign : {-1.0f, 1.0f}) {
            auto kerbed = [&](float s) {
                Vector2 dir;
                const Vector2 c = walk.at(s, &dir), out{dir.y * sideSign, -dir.x * sideSign};
                const Vector2 p = c + out * (half + kKerbWidth * 0.5f);
                return inTown(p) && !onDeck(ri, c) && !overWater(p) && otherRoad(p, r, kJunctionGap) < 0;
            };
            auto lay = [&](float s0, float s1) {
                Vector2 d0, d1;
                const Vector2 c0 = walk.at(s0, &d0), c1 = walk.at(s1, &d1);
                const Vector2 o0{d0.y * sideSign, -d0.x * sideSign}, o1{d1.y * sideSign, -d1.x * sideSign};
                const Vector2 i0 = c0 + o0 * (half - 0.05f), i1 = c1 + o1 * (half - 0.05f);
                const Vector2 e0 = c0 + o0 * (half + kKerbWidth), e1 = c1 + o1 * (half + kKerbWidth);
                const float t0 = surface(i0) + kKerbRise, t1 = surface(i1) + kKerbRise;
                const float b0 = std::min(surface(i0), height(e0)) - 0.1f, b1 = std::min(surface(i1), height(e1)) - 0.1f;
                const Vector3 up{0, 1, 0}, out{(o0.x + o1.x) * 0.5f, 0, (o0.y + o1.y) * 0.5f};
                facing(m, at(i0, t0), at(i1, t1), at(e1, t1), at(e0, t0), up);
                facing(m, at(i0, surface(i0) - 0.02f), at(i1, surface(i1) - 0.02f), at(i1, t1), at(i0, t0), out * -1.0f);
                facing(m, at(e0, b0), at(e1, b1), at(e1, t1), at(e0, t0), out);
            };
            float runStart = -1, lastOn = -1;
            for (float s = 0;; s += kStep) {
                const bool last = s >= walk.length();
                const float here = std::min(s, walk.length());
                const bool on = kerbed(here);
                if (on) {
                    if (runStart < 0) runStart = here;
                    lastOn = here;
                }
                if (runStart >= 0 && (!on || last || here - runStart >= kKerbPiece)) {
                    if (lastOn - runStart > kStep * 0.5f) lay(runStart, lastOn);
                    runStart = on && !last ? here : -1;
                }
                if (last) break;
            }
        }

        // Crossings: where the road's centre line leaves or reaches another road in town,
        // stripes across it a metre beyond that road's kerb gap.
        bool wasInside = otherRoad(walk.pts.front(), r, kJunctionGap) >= 0;
        for (float s = kStep; s <= walk.length(); s += kStep) {
            Vector2 dir;
            const Vector2 c = walk.at(s, &dir);
            const bool inside = otherRoad(c, r, kJunctionGap) >= 0;
            if (inside == wasInside) continue;
            wasInside = inside;
            // Leaving a junction the crossing lies ahead; reaching one, behind.
            const float away = inside ? -1.0f : 1.0f;
            const float from = s + away * 1.0f, to = s + away * (1.0f + kZebraLength);
            if (std::min(from, to) < 0 || std::max(from, to) > walk.length() || !inTown(c) || onDeck(ri, c)) continue;
            Vector2 d0, d1;
            const Vector2 a = walk.at(from, &d0), b = walk.at(to, &d1);
            const Vector2 side{d0.y, -d0.x};
            for (float x = -half + 0.6f; x + kZebraStripe <= half - 0.6f + 1e-3f; x += kZebraPitch) {
                const Vector2 p[4] = {a + side * x, b + side * x, b + side * (x + kZebraStripe), a + side * (x + kZebraStripe)};
                facing(m, at(p[0], surface(p[0]) + kZebraLift), at(p[1], surface(p[1]) + kZebraLift),
                       at(p[2], surface(p[2]) + kZebraLift), at(p[3], surface(p[3]) + kZebraLift), {0, 1, 0});
            }
        }
    }
}

}  // namespace mapbuilder
