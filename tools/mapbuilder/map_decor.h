// Where the map's dressing stands, worked out from its description and geometry the same way
// every time: street lights along the roads of the districts the description names.
#pragma once

#include <vector>

#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

struct DecorSpot {
    Vector2 at;
    float heading = 0;  // degrees; the lamp's arm reaches along +Z, over the road
};

// One street light every `every` metres along each road through the named districts, on the
// road's two sides in turn, clear of junctions, buildings, props, water and the map's edge.
std::vector<DecorSpot> StreetLightSpots(const MapGeometry& g);

}  // namespace mapbuilder
