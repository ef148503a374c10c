// Refuses a map that would break a round. Each message names the object and the rule.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/mapbuilder/map_geometry.h"

namespace mapbuilder {

struct ValidationRules {
    float destinationMin = 80, destinationMax = 500;  // a destination for every spot in this band
    float escapeReach = 60;                           // escape zones near a destination
    float policeRing = 69;                            // police rings round the roads find ground
    float ringStep = 100;                             // road sample spacing for the rings
    int ringPoints = 8, ringNeeded = 3;
    float helicopterClear = 40;                       // nothing tall near the helicopter's home
    float exitRoadReach = 30;                         // exits lie on a road linked to the spawn's
    float spawnClear = 60, spawnLane = 5;             // open road ahead of every spawn spot
    float campReach = 25;                             // a raider camp's cars and gunmen by its trigger
    float placeClear = 4;                             // room round spots and destinations for a car
};

// The rules for a map's railways, yards, dams and bridges (map_works_check.cpp); each fault
// goes to `fail` as what it is and the rule it breaks.
void CheckWorks(const MapGeometry& geometry, const std::function<void(const std::string&, const std::string&)>& fail);

std::vector<std::string> ValidateMap(const MapGeometry& geometry, const ValidationRules& rules = {});

}  // namespace mapbuilder
