// What the validator asks of a map's works: tracks a train can run on, level crossings a car
// can drive over, dams that hold water from bank to bank, bridges over water and yards with
// room for their sidings.
#include <cmath>

#include "tools/mapbuilder/map_validator.h"

namespace mapbuilder {

namespace {

constexpr float kMinTrack = 20;          // shorter than a wagon or two is no track
constexpr float kMinCrossingAngle = 30;  // a road meeting the rails more obliquely traps wheels
constexpr float kCrossingStep = 1;       // the rails and the road meet within this height
// Spacing in metres of the samples walkLine takes; a larger value asks fewer height and water
// queries but steps over wider features.
constexpr float kStep = 5;

std::string where(Vector2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, " at (%.0f, %.0f)", p.x, p.y);
    return buf;
}

std::string percent(float f) { return std::to_string(static_cast<int>(std::lround(f * 100))) + "%"; }

// Calls `visit` at points kStep apart along a line, with the point before.
template <typename Visit>
void walkLine(std::vector<Vector2> pts, bool loop, Visit visit) {
    // Repeating the first point makes the walk cover the closing side of a loop. The points came
    // in by value, so the caller's line keeps its own length.
    if (loop && !pts.empty()) pts.push_back(pts.front());
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vector2 a = pts[i], b = pts[i + 1];
        const float len = (b - a).magnitude();
        // The step count is rounded down, so real steps are kStep or a little longer: 12 m gives 2
        // steps of 6 m. A segment shorter than kStep still gets one step, so its far end is
        // visited.
        const int steps = std::max(1, static_cast<int>(len / kStep));
        for (int k = 0; k < steps; ++k)
            if (!visit(a + (b - a) * (static_cast<float>(k) / steps), a + (b - a) * (static_cast<float>(k + 1) / steps)))
                return;
    }
}

}  // namespace

// Runs through tracks, crossings, roads, dams and yards in turn, handing each fault to `fail` as a
// subject and a message. It carries on after a fault, so one run can list several.
void CheckWorks(const MapGeometry& g, const std::function<void(const std::string&, const std::string&)>& fail) {
    const MapDescription& m = g.map();
    const std::vector<Track>& tracks = g.tracks();
    for (size_t t = 0; t < tracks.size(); ++t) {
        const Track& track = tracks[t];
        const std::string name = "railway \"" + track.name + "\"";
        float length = 0;
        bool outside = false;
        for (size_t i = 0; i < track.points.size(); ++i) {
            if (i > 0) length += (track.points[i] - track.points[i - 1]).magnitude();
            if (!outside && !g.inside(track.points[i], 10)) {
                fail(name + " point " + std::to_string(i), "lies outside the map");
                // One report per track is enough; the flag also keeps the walk below from asking
                // for heights and water along a line that leaves the map.
                outside = true;
            }
        }
        if (length < kMinTrack) fail(name, "is shorter than " + std::to_string(static_cast<int>(kMinTrack)) + " m");
        if (outside) continue;
        // The visitor returns false after a fault, which ends the walk, so a track gets at most
        // one report of water or grade, for the first place found.
        walkLine(track.points, track.loop, [&](Vector2 a, Vector2 b) {
            if (g.overWater(b)) {
                fail(name + where(b), "runs into water; a track crosses none");
                return false;
            }
            // Rise over the distance on the plan, in either direction: 0.3 m over a 6 m step is
            // 0.05, or 5%.
            const float grade = std::fabs(g.height(b) - g.height(a)) / (b - a).magnitude();
            // The half percent of slack matches the rounding in the message. With a limit of 4%, a
            // grade of 4.4% passes, while 4.6% fails and is printed as 5%, so a reported grade
            // doesn't look equal to a whole-percent limit.
            if (grade > m.maxRailGrade + 0.005f) {
                fail(name + where(a), "rises " + percent(grade) + ", steeper than the map's limit of " +
                                          percent(m.maxRailGrade) + " for tracks");
                return false;
            }
            return true;
        });
    }
    for (const LevelCrossing& x : g.crossings()) {
        // A crossing holds indices into g.tracks() and the map's roads; both are used unchecked,
        // so they must be valid.
        const std::string name = "railway \"" + tracks[static_cast<size_t>(x.track)].name + "\" crossing road \"" +
                                 m.roads[static_cast<size_t>(x.road)].name + "\"" + where(x.at);
        // The message cuts the angle down instead of rounding it, so 29.7 is shown as 29 and not
        // as the permitted 30.
        if (x.angle < kMinCrossingAngle)
            fail(name, "meets the road at " + std::to_string(static_cast<int>(x.angle)) + " degrees; a level crossing needs " +
                           std::to_string(static_cast<int>(kMinCrossingAngle)) + " or more");
        // Positive when the ground at the crossing is higher than the rails; the sign picks
        // "above" or "below" in the message.
        const float step = g.height(x.at) - g.trackHeight(x.track, x.at);
        if (std::fabs(step) > kCrossingStep)
            fail(name, "the road lies " + std::to_string(static_cast<int>(std::lround(std::fabs(step)))) + " m " +
                           (step > 0 ? "above" : "below") + " the rails; a level crossing needs them level");
    }
    for (size_t r = 0; r < m.roads.size(); ++r) {
        bool deck = false;
        // Decks name their road by its index in m.roads, and one match is enough.
        for (const BridgeDeck& d : g.decks()) deck |= d.road == static_cast<int>(r);
        if (m.roads[r].bridge && !deck) fail("road \"" + m.roads[r].name + "\"", "is a bridge but crosses no water");
    }
    for (size_t i = 0; i < m.dams.size(); ++i) {
        const Dam& d = m.dams[i];
        const std::string name = "dam \"" + (d.name.empty() ? std::to_string(i) : d.name) + "\"";
        bool holds = false;
        // The visitor stores whether the sample is wet and returns the opposite, so the walk stops
        // at the first water with `holds` true. If it reaches the far end dry, `holds` is false.
        walkLine({d.from, d.to}, false, [&](Vector2, Vector2 b) { return !(holds = g.overWater(b)); });
        // A wet end is reported first and alone, since a dam that stops in the water has met some
        // in any case.
        if (g.overWater(d.from) || g.overWater(d.to)) fail(name, "does not reach dry ground at both ends");
        else if (!holds) fail(name, "stands across no water");
    }
    for (size_t i = 0; i < m.yards.size(); ++i) {
        const FreightYard& y = m.yards[i];
        const std::string name = "yard \"" + (y.name.empty() ? std::to_string(i) : y.name) + "\"";
        if (!g.inside(y.min, 10) || !g.inside(y.max, 10)) fail(name, "lies outside the map");
        // The sidings, an aisle and a double row of containers.
        const float needs = 6 + static_cast<float>(y.tracks) * 5.5f + 20;
        // Depth is measured along y and length along x. Two sidings need 6 + 11 + 20 = 37 m by 60
        // m. `min` must be the lower corner on both axes, as swapped corners give negative sizes
        // and fail.
        if (y.max.y - y.min.y < needs || y.max.x - y.min.x < 60)
            fail(name, "is too small for its " + std::to_string(y.tracks) + " sidings: it needs 60 m by " +
                           std::to_string(static_cast<int>(needs)) + " m");
    }
}

}  // namespace mapbuilder
