// The level's people on foot from its description: pedestrian waypoints (tagged "Waypoint")
// along both sidewalks of every road through a district, the district's pedestrians and
// posing figures on them, officers at the stations and raiders by their camps.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

// A person's or a waypoint's spot on the ground, with the name the level gives it.
struct PeopleSpot {
    std::string name;
    Vector3 at;
    float heading = 0;
    std::string kind;  // the template; empty for a waypoint
    bool onPorch = false;  // a posing figure on the porch of the building it faces away from
};

// The waypoints and people of the map, in a stable order.
std::vector<PeopleSpot> PeopleWaypoints(const MapGeometry& geometry);
std::vector<PeopleSpot> PeoplePlaced(const MapGeometry& geometry);

std::vector<nlohmann::json> PeopleObjects(const MapGeometry& geometry);

// Districts the description names that the map lacks, and officers or raiders off open ground.
std::vector<std::string> ValidatePeople(const MapGeometry& geometry);

// Waypoints and people more than a metre from the nav mesh in use (the map's own bake), each
// named: they would never walk.
std::vector<std::string> PeopleOffNavMesh(const MapGeometry& geometry);

}  // namespace mapbuilder
