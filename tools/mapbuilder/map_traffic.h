// The level's traffic from its description: road paths of path cars, marker chains and
// pooled marker traffic with their car lists, and the parking spots. Any map description
// gets them; a map without traffic entries gets none.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

// The scene objects of the map's traffic and parked cars.
std::vector<nlohmann::json> TrafficObjects(const MapGeometry& geometry);

// Traffic paths that leave the roads or are too short, and parking spots off the ground.
std::vector<std::string> ValidateTraffic(const MapGeometry& geometry);

// The builder's civilian cars by rarity (0 common, 1 uncommon, 2 rare), as AI cars
// ("Civilian_") or as path cars ("Traffic_").
std::vector<std::string> CivilianTemplates(int rarity, bool pathCars);

}  // namespace mapbuilder
