// A coloured box of scene data, solid or only drawn: the small built pieces of a level
// (barriers at the crossings, porches) are made of them.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

nlohmann::json BoxPiece(const std::string& name, Vector3 at, Vector3 size, const char* colour, bool solid);

}  // namespace mapbuilder
