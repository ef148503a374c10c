// Scene and template files: JSON under the data folder.
//
//   data/scenes/NAME.json     {"objects": [OBJECT, ...]}
//   data/templates/NAME.json  OBJECT   (the template's root)
//
// OBJECT: {"name", "tag", "layer" (number or layer name), "active", "static",
//          "position" [x,y,z], "rotation" [Euler x,y,z], "scale" [x,y,z],
//          "template": NAME (this object is a copy of that template; its own keys override),
//          "components": [{"type": TYPE, "enabled", "order", FIELD: VALUE, ...}],
//          "children": [OBJECT, ...]}
//
// References to objects are paths: in a scene from its roots ("Pivot/MainCamera"), in a
// template from its root ("" or "." is the root itself). Faults give one log line naming
// the file, the object and the field; the rest of the file still loads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class GameObject;
struct LoadContext;

namespace data {

// Registers every scene and template file under `dataDir` by its file name. Calling it
// again picks up new files. For the game's data folder (Application::dataPath()) the build's
// generated folder (level scenes made by the map builder) is registered too.
void RegisterDataFolder(const std::string& dataDir);

// The developers' test and bench scenes: every scene registered from a "scenes/dev" folder,
// in name order. None in a release build.
std::vector<std::string> DeveloperScenes();
bool IsDeveloperScene(std::string_view name);

// Applies one object description to `target` (name, pose, components, children).
void ApplyObject(const nlohmann::json& desc, GameObject* target, LoadContext& ctx);
// Creates an object from a description (a template copy when it names one) in the scene
// being built, or under `parent`.
GameObject* CreateObject(const nlohmann::json& desc, GameObject* parent, LoadContext& ctx);

// Reads a JSON file, allowing comments. False with one log line when it cannot.
bool ReadJsonFile(const std::string& path, nlohmann::json& out);
// The same for text read elsewhere; `fileName` names it in the log line.
bool ParseJson(const std::string& text, const std::string& fileName, nlohmann::json& out);

}  // namespace data
}  // namespace eng
