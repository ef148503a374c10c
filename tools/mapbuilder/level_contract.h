// The level contract: what every level scene must hold so that the game's components find
// their objects, templates and fields in it. The map builder refuses a level that breaks it,
// and a test runs it over every level scene the build makes.
//
// A component that needs scene data adds its line to the one table in level_contract.cpp.
// A line names where to look, the component that must be there, the fields that must be set
// on it (or a tag the object must carry) and what the player would miss without it:
//
//   where:  "shakeLayer"          the object of that name anywhere in the level
//           "maincamRoot/Tilt"    the object at that path from the level's roots
//           "tag:ScoreSpawnpoint" every object with that tag (none is allowed)
//           "every:CarControl"    every object carrying that component (none is allowed)
//           "some:ScorePooler"    the objects carrying that component (at least one)
//           "template:Car_*"      the template of that name, or every template the prefix
//                                 before the star starts (at least one)
//   and, after any of these, " > Type.field": the templates named by that field of the
//   objects found, e.g. "some:ScorePooler > ScorePooler.money" for the level's coin.
//
// Each fault names the level, the object and the rule.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mapbuilder {

struct ContractRule {
    std::string where;
    std::string component;            // empty: only the object (and its tag) is checked
    std::vector<std::string> fields;  // fields of the component that must be set
    std::string tag;                  // the tag the object must carry; empty for any
    std::string what;                 // what breaks without it, for the message
};

const std::vector<ContractRule>& LevelContract();

// Checks a level scene (its scene data) against the rules. The scene's objects are built
// as a template tree that never comes alive, so nothing of the level runs.
std::vector<std::string> CheckLevel(const nlohmann::json& scene,
                                    const std::vector<ContractRule>& rules = LevelContract());

}  // namespace mapbuilder
