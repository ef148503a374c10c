// The scene objects of a map's dressing that move or answer the cars: trees, wind pumps with
// their troughs, the water tower and the birds on it, wire poles with their wires, the
// graveyard, neon signs, video boards, flags, fountains and the ferry. Placed the same way every time from the description and its seed.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

// Top-level objects, each a group with its pieces as children.
std::vector<nlohmann::json> DecorObjects(const MapGeometry& g);

// How far a ferry piece glides from where it is placed (x and z): `radius` m along its heading.
Vector2 FerryTravel(const Place& p);

// Where the trees of a patch stand: up to `count` spots drawn from the map's seed, at least
// 6 m off every road's edge, 3 m from buildings and each other, 6 m from props, spots and
// the further scene objects, on dry land.
std::vector<Vector2> TreeSpots(const MapGeometry& g, const TreePatch& patch, size_t patchIndex);

}  // namespace mapbuilder
