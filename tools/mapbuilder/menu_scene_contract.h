// The contract of the menu scenes (data/scenes/): what a menu must hold so that its views
// and their components find their objects and fields. Written in the level contract's rule
// form (see level_contract.h); a test checks each menu it names.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/level_contract.h"

namespace mapbuilder {

// The menus that have rules, by scene name.
std::vector<std::string> MenuScenesWithContract();

// Checks the scene data of the named menu; a menu without rules is a fault too.
std::vector<std::string> CheckMenuScene(const std::string& scene, nlohmann::json data);

}  // namespace mapbuilder
