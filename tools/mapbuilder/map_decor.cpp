#include "tools/mapbuilder/map_decor.h"

#include <cmath>

namespace mapbuilder {

namespace {

// Roads run between a district's lots, so a road counts as the district's for a margin round it.
bool inDistricts(const MapDescription& m, const std::vector<std::string>& names, Vector2 p) {
    constexpr float kMargin = 30;
    if (names.empty()) return true;
    for (const District& d : m.districts)
        for (const std::string& n : names)
            if (d.name == n && p.x >= d.min.x - kMargin && p.x <= d.max.x + kMargin && p.y >= d.min.y - kMargin &&
                p.y <= d.max.y + kMargin)
                return true;
    return false;
}

// Closer to another road's centre than its half width and a margin: a junction or a bend.
bool nearOtherRoad(const MapDescription& m, size_t self, Vector2 p) {
    for (size_t r = 0; r < m.roads.size(); ++r)
        if (r != self && DistanceToPolyline(p, m.roads[r].points, m.roads[r].loop) < m.roads[r].width * 0.5f + 4)
            return true;
    return false;
}

bool nearProp(const MapDescription& m, Vector2 p) {
    for (const Place& prop : m.props)
        if ((prop.at - p).magnitude() < 3) return true;
    return false;
}

}  // namespace

std::vector<DecorSpot> StreetLightSpots(const MapGeometry& g) {
    const MapDescription& m = g.map();
    const StreetLightRow& row = m.decor.streetLights;
    std::vector<DecorSpot> out;
    if (row.every <= 0) return out;
    for (size_t r = 0; r < m.roads.size(); ++r) {
        const Road& road = m.roads[r];
        const float side = road.width * 0.5f + 1.5f;
        std::vector<Vector2> pts = road.points;
        if (road.loop) pts.push_back(pts.front());
        float walked = 0, next = row.every * 0.5f;  // along the road
        int n = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector2 a = pts[i], b = pts[i + 1];
            float len = (b - a).magnitude();
            if (len < 0.01f) continue;
            Vector2 dir = (b - a) * (1 / len);
            Vector2 left{-dir.y, dir.x};
            for (; next < walked + len; next += row.every) {
                float s = (n++ % 2 == 0) ? 1.0f : -1.0f;
                Vector2 centre = a + dir * (next - walked);
                Vector2 at = centre + left * (side * s);
                // The arm points back over the road: towards -left on the left side.
                Vector2 over = left * -s;
                if (!inDistricts(m, row.districts, centre) || !g.inside(at, 4) || g.inWater(at) ||
                    g.inBuilding(at, 0.5f) || nearOtherRoad(m, r, at) || nearProp(m, at) ||
                    g.distanceToTrack(at) < kBedHalf + 2 || g.onDeck(at))
                    continue;
                out.push_back({at, std::atan2(over.x, over.y) * eng::kRad2Deg});
            }
            walked += len;
        }
    }
    return out;
}

}  // namespace mapbuilder
