/*
 * Builds the scene data of one box object, with a collider added only for a solid one.
 */
#include "tools/mapbuilder/map_boxes.h"

#include <cmath>

namespace mapbuilder {

nlohmann::json BoxPiece(const std::string& name, Vector3 at, Vector3 size, const char* colour, bool solid) {
    using json = nlohmann::json;
    auto v3 = [](Vector3 v) {
        // Rounds to hundredths to keep the scene text short: 3.14159 becomes 3.14, and a size
        // under 0.005 becomes 0.
        auto r = [](float f) { return std::round(f * 100.0f) / 100.0f; };
        return json::array({r(v.x), r(v.y), r(v.z)});
    };
    json parts = json::array({{{"type", "MeshFilter"}, {"mesh", "box"}},
                              {{"type", "MeshRenderer"}, {"materials", json::array({{{"color", colour}}})}}});
    if (solid) parts.push_back({{"type", "BoxCollider"}});
    return {{"name", name}, {"position", v3(at)}, {"scale", v3(size)}, {"components", parts}};
}

}  // namespace mapbuilder
