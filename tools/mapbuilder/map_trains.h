// The trains on a level's railways: a path train on each track, and a warning bell at
// each of its level crossings.
#pragma once

#include <nlohmann/json.hpp>

namespace mapbuilder {

// Adds to the railways' scene objects (RailwayObjects) each track's train maker, fed the
// track's nodes, and to each crossing its bell and the trigger zone it listens in.
void AddTrains(nlohmann::json& railways);

}  // namespace mapbuilder
