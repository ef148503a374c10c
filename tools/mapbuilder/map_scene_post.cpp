#include "tools/mapbuilder/map_scene_post.h"

#include <algorithm>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"

namespace mapbuilder {

using json = nlohmann::json;

namespace {

const char* const kMaps[] = {"desert", "winter", "peaks", "dtroit", "vegas"};

bool declared(const char* type) { return eng::TypeInfo::Find(type) != nullptr; }

// The sky of a map as its description gives it; the default look's without one.
eng::Color skyOf(const MapDescription& self, const std::string& scene) {
    if (scene == self.scene) return self.look.sky;
    std::ifstream f(std::string(eng::Application::dataPath()) + "/maps/" + scene + ".json");
    json d = json::parse(f, nullptr, false);
    eng::Color c = MapLook().sky;
    if (d.is_object() && d.contains("look") && d["look"].contains("sky") && d["look"]["sky"].is_string())
        eng::detail::parseColor(d["look"]["sky"], c);
    return c;
}

std::string hex(eng::Color c) { return eng::detail::colorToHex(c); }

}  // namespace

json CameraLookComponents(const MapDescription& m, const std::string& cameraPath) {
    json out = json::array();
    auto add = [&out](const char* type, json fields = json::object()) {
        if (!declared(type)) return;
        fields["type"] = type;
        out.push_back(std::move(fields));
    };
    auto ref = [&cameraPath] { return json{{"ref", cameraPath}}; };
    bool isMap = false;
    for (const char* name : kMaps) isMap = isMap || m.scene == name;

    // The sky: the fog's colour where the ground meets it, the map's sky above, deeper overhead.
    const eng::Color sky = m.look.sky;
    const float deep = m.look.night ? 0.6f : 0.8f;
    add("SkyGradient", {{"horizon", hex(m.look.fogDensity > 0 ? m.look.fog : sky)},
                        {"zenith", hex({sky.r * deep, sky.g * deep, std::min(1.0f, sky.b * deep + 0.08f), 1})}});
    if (isMap) {
        json skies = json::array();
        for (const char* name : kMaps) skies.push_back(hex(skyOf(m, name)));
        add("LevelSkyColor", {{"myCam", ref()}, {"skyColor", skies}});
    }

    // The profile first, chosen by map, then the options on the camera's copy of it.
    add("PostProcessing", {{"profile", isMap ? m.scene : std::string("desert")}});
    add("PostProcessingByLevel", {{"profiles", json(std::vector<std::string>(std::begin(kMaps), std::end(kMaps)))}});
    add("PostProcessingUserSettings");
    add("PostProcessingUserSettings2");
    add("PostProcessingUserSettings3");

    // The image effects, off until the options switch them on.
    add("TiltShiftBlur", {{"enabled", false}});
    add("DepthOfField", {{"enabled", false}});
    add("Antialiasing", {{"enabled", false}});
    add("VideoFXSetting", {{"tiltShift", ref()}, {"dof", ref()}, {"antialias", ref()}});
    return out;
}

}  // namespace mapbuilder
