// The works in a level's scene: each track's nodes along the rail heads, for the trains that
// run on it, and its level crossings, each turned along its road; the middle of each bridge
// deck.
#include <cmath>

#include "tools/mapbuilder/map_scene.h"

namespace mapbuilder {

namespace {

// The longest distance between two nodes on a leg; shorter steps follow the ground more closely.
constexpr float kNodeEvery = 20;

// Rounds to the centimetre.
nlohmann::json v3(Vector3 v) {
    auto r = [](float f) { return std::round(f * 100.0f) / 100.0f; };
    return nlohmann::json::array({r(v.x), r(v.y), r(v.z)});
}

}  // namespace

// Cuts each track into evenly spaced nodes leg by leg, then adds the crossings whose track index
// matches.
nlohmann::json RailwayObjects(const MapGeometry& g) {
    using json = nlohmann::json;
    const std::vector<Track>& tracks = g.tracks();
    if (tracks.empty()) return nullptr;
    json railways = {{"name", "Railways"}, {"children", json::array()}};
    for (size_t t = 0; t < tracks.size(); ++t) {
        std::vector<Vector2> pts = tracks[t].points;
        // Repeating the first point on this copy gives a loop its closing leg.
        if (tracks[t].loop) pts.push_back(pts.front());
        json nodes = json::array();
        // The name is built before the node is added, so numbering starts at 0.
        auto node = [&](Vector2 p) {
            nodes.push_back({{"name", "Node " + std::to_string(nodes.size())},
                             {"position", v3({p.x, g.height(p) + kRailTop, p.y})}});
        };
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector2 a = pts[i], b = pts[i + 1];
            // Rounding up keeps steps within kNodeEvery: a leg of 50 m gets three of about 16.7 m.
            // A leg of no length still gets one, which avoids dividing by zero.
            const int steps = std::max(1, static_cast<int>(std::ceil((b - a).magnitude() / kNodeEvery)));
            // Stops short of b, because the next leg begins with that point and would otherwise
            // double it.
            for (int k = 0; k < steps; ++k) node(a + (b - a) * (static_cast<float>(k) / steps));
        }
        // An open track still lacks its last point. A loop ends where Node 0 already stands, so
        // nothing is added.
        if (!tracks[t].loop) node(pts.back());
        json crossings = json::array();
        for (const LevelCrossing& x : g.crossings())
            if (x.track == static_cast<int>(t))
                crossings.push_back({{"name", g.map().roads[static_cast<size_t>(x.road)].name},
                                     {"tag", "LevelCrossing"},
                                     {"position", v3({x.at.x, g.height(x.at), x.at.y})},
                                     {"rotation", v3({0, x.roadHeading, 0})}});
        json track = {{"name", tracks[t].name},
                      {"children", json::array({{{"name", "Track"}, {"children", nodes}}})}};
        // A track without crossings has no "Crossings" child at all.
        if (!crossings.empty()) track["children"].push_back({{"name", "Crossings"}, {"children", crossings}});
        railways["children"].push_back(track);
    }
    return railways;
}

nlohmann::json DeckObjects(const MapGeometry& g) {
    using json = nlohmann::json;
    if (g.decks().empty()) return nullptr;
    json bridges = {{"name", "BridgeDecks"}, {"children", json::array()}};
    for (const BridgeDeck& d : g.decks()) {
        // The middle of the deck, a metre over it, turned along the road.
        const Vector3 along = d.to - d.from;
        // Only the heading is taken from the deck's direction, so a sloping deck still gets a
        // level object. With ends at heights 5 and 7 it stands at 7, a metre over the mean of 6.
        bridges["children"].push_back({{"name", g.map().roads[static_cast<size_t>(d.road)].name + " deck"},
                                       {"tag", "BridgeDeck"},
                                       {"position", v3((d.from + d.to) * 0.5f + Vector3{0, 1, 0})},
                                       {"rotation", v3({0, std::atan2(along.x, along.z) * eng::kRad2Deg, 0})}});
    }
    return bridges;
}

}  // namespace mapbuilder
