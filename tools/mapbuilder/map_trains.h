// The trains on a level's railways: a path train on each line, a shuttle on the first
// siding of each freight yard, and at each level crossing a warning bell and two barriers
// whose booms come down while the bell has rung.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

// Adds to the railways' scene objects (RailwayObjects, one child per track of `geometry`
// in its order) each line's train maker, fed the track's nodes, each yard's shuttle with the
// trigger at the end of its siding, and to each crossing its bell, zone and barriers.
void AddTrains(const MapGeometry& geometry, nlohmann::json& railways);

}  // namespace mapbuilder
