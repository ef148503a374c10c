// The level's dressing, made in code from primitives: trees that sway when hit, the wind
// pump with its turning wheel and trough of rippling water, poles for the wires, the water
// tower, graves and their stones. Birds are in MovingProps.h.
#pragma once

#include <string>

namespace decor {

// "Tree_cactus", "Tree_palm", "Tree_fir", "Tree_pine", "Tree_broadleaf"; empty for an unknown
// kind. Each tree's root carries its `TreeCollision` zone; the trunk tilts, the crown shakes.
std::string TreeTemplate(const std::string& kind);

inline constexpr const char* kWindPump = "WindPump";
inline constexpr const char* kWaterTower = "WaterTower";
// A pole with three wire spots on its cross arm (each spot's line is one wire), and the
// invisible sag point hung between two poles.
inline constexpr const char* kWirePole = "WirePole";
inline constexpr const char* kWireSag = "WireSag";
inline constexpr const char* kGrave = "Grave";
inline constexpr const char* kGravestone = "Gravestone";
// Height of the wire spots on a pole, and how far the wires hang at the middle of a span.
inline constexpr float kWireHeight = 7.2f;
inline constexpr float kWireSagDepth = 0.7f;
// Height of the water tower's rim, where birds perch.
inline constexpr float kTowerRim = 14.6f;

}  // namespace decor
