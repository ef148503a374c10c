// The chase camera's screen effects and sky: the map's post-processing profile under the
// player's video options, the sky colour by map, the sky gradient from the fog at the horizon
// to a deeper sky overhead, and the image effects of the video options.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/map_description.h"

namespace mapbuilder {

// Components for the camera at `cameraPath`; those the game does not declare are left out.
nlohmann::json CameraLookComponents(const MapDescription& map, const std::string& cameraPath);

}  // namespace mapbuilder
