// Ways over the water in the map builder. Wooden bridges: the scene objects of each bridge,
// the roads they join, and the rules a map with bridges must keep (each spans its water, and
// none is the only way to a robbery spot, a destination or an exit, since a bridge can give
// way). River jumps: the trigger high over the water that a car jumping across passes.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

// The two ends of a bridge's span.
std::pair<Vector2, Vector2> BridgeEnds(const Bridge& b);

// Roads reached from the first spawn's road along the road links, and over the bridges
// between the roads at their ends when `overBridges`.
std::set<int> ReachedRoads(const MapGeometry& g, bool overBridges);

using BridgeFail = std::function<void(const std::string& what, const std::string& rule)>;
void CheckBridges(const MapGeometry& g, float roadReach, const BridgeFail& fail);

// The "Bridges" object with one breakable bridge per description entry; null without any.
nlohmann::json BridgeObjects(const MapGeometry& g);

// The "RiverJumps" object with one river-jump trigger per description entry; null without any.
nlohmann::json RiverJumpObjects(const MapGeometry& g);

}  // namespace mapbuilder
