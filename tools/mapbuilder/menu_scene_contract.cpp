/*
 * Holds a table from scene name to contract rules and checks a menu by passing its data and its
 * rules to CheckLevel. Scenes that show a turning model share the rules built by modelView, and
 * the others list theirs in the table.
 */
#include "tools/mapbuilder/menu_scene_contract.h"

#include <map>

namespace mapbuilder {

namespace {

// The shown model's own camera: it draws the model's layer over the menu camera's picture.
std::vector<ContractRule> modelView(const std::string& camera, const std::string& model) {
    return {
        {camera, "Camera", {}, "", "the model is drawn in its own part of the screen, over the menu"},
        {camera, "MenuCamera", {"target"}, "", "the model's camera frames it and swings round it as it turns"},
        {model, "", {}, "", "the shown model stands where its camera looks"},
    };
}

const std::map<std::string, std::vector<ContractRule>>& contracts() {
    // Built on the first call and kept for the whole run, so the iterator CheckMenuScene takes
    // from it stays valid.
    static const std::map<std::string, std::vector<ContractRule>> table = {
        {"garage", modelView("CarCamera", "Turntable/Place")},
        {"stageSelect", modelView("PreviewCamera", "MapPreviewStand/MapPreview")},
        {"language",
         {{"some:LanguageButton", "LanguageButton", {"myRend", "myMat", "myText"}, "",
           "the language choice shows each language's picture and name"}}},
    };
    return table;
}

}  // namespace

std::vector<std::string> MenuScenesWithContract() {
    std::vector<std::string> names;
    for (const auto& [name, rules] : contracts()) names.push_back(name);
    return names;
}

std::vector<std::string> CheckMenuScene(const std::string& scene, nlohmann::json data) {
    auto it = contracts().find(scene);
    if (it == contracts().end()) return {"scene " + scene + ": no contract names what it must hold"};
    // `data` is this function's own copy, so naming it after the requested scene leaves the
    // caller's JSON as it was.
    data["name"] = scene;
    return CheckLevel(data, it->second);
}

}  // namespace mapbuilder
