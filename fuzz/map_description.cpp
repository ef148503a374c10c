// Map descriptions: read, and when the map is small enough to build in a moment, built and
// checked by the validator as getaway-mapbuild does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tools/mapbuilder/map_scene.h"
#include "tools/mapbuilder/map_validator.h"

namespace {

// Building scales with the terrain grid, the lots and the roads' length; large maps are
// valid but far too slow for a fuzzing run.
bool quickToBuild(const mapbuilder::MapDescription& m) {
    double cells = (m.size / m.cell) * (m.size / m.cell);
    double lots = 0, points = 0;
    for (const auto& d : m.districts) lots += (d.max.x - d.min.x) * (d.max.y - d.min.y) / (d.lotSize * d.lotSize);
    for (const auto& r : m.roads) points += r.points.size();
    for (const auto& r : m.traffic) points += r.points.size();
    for (const auto& r : m.rivers) points += r.points.size();
    return cells <= 10000 && lots <= 2000 && points <= 64 && m.hills.size() <= 32;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Debug::SetQuiet(true), true);
    (void)quiet;
    mapbuilder::MapDescription map;
    std::vector<std::string> errors;
    if (!mapbuilder::ParseMap(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", map, errors))
        return 0;
    if (!quickToBuild(map)) return 0;
    mapbuilder::MapGeometry geometry(map);
    if (mapbuilder::ValidateMap(geometry).empty()) mapbuilder::WriteScene(geometry).dump();
    return 0;
}
