// The contract of the developers' test and bench scenes (data/scenes/dev/): what each must
// hold so that its tools find their objects and fields. Written in the level contract's
// rule form (see level_contract.h); a test checks every scene of the folder against it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/mapbuilder/level_contract.h"

namespace mapbuilder {

// The rules of one test scene; null for a scene that has none.
const std::vector<ContractRule>* DevSceneContract(const std::string& scene);

// Checks the scene data of the named test scene; a scene without rules is a fault too.
std::vector<std::string> CheckDevScene(const std::string& scene, nlohmann::json data);

}  // namespace mapbuilder
