/*
 * Gathers the map's walkable triangles, gives the settings a nav mesh is built with, and names and
 * keys the bake file. The same settings go into the key and the build, so a bake's key follows
 * both description and settings.
 */
#include "tools/mapbuilder/level_nav.h"

namespace mapbuilder {

eng::NavMeshBuildSettings LevelNavSettings() {
    eng::NavMeshBuildSettings s;
    s.cellSize = 1.0f;
    s.cellHeight = 0.4f;
    s.agentRadius = 1.0f;
    s.tileSize = 96;
    return s;
}

void WalkableTriangles(const MapGeometry& geometry, std::vector<Vector3>& vertices, std::vector<int>& triangles) {
    // The nav mesh walks the ground and stops at walls.
    for (const MeshChunk& c : geometry.chunks()) {
        if (!c.collider) continue;
        // Chunk indexes start after the vertices already gathered: with 6 vertices present, a
        // chunk of 3 adds triangle 6, 7, 8. Its corners are unshared, so they are simply counted
        // in order.
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), c.vertices.begin(), c.vertices.end());
        for (size_t i = 0; i < c.vertices.size(); ++i) triangles.push_back(base + static_cast<int>(i));
    }
}

uint64_t NavBakeKey(const std::string& descriptionText) {
    // FNV-1a over the text and the settings, so new settings make old bakes stale too.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    };
    mix(descriptionText.data(), descriptionText.size());
    eng::NavMeshBuildSettings s = LevelNavSettings();
    mix(&s, sizeof s);
    return h;
}

namespace {
// Built on first use, and changed in place by SetNavBakeFolder, so a path already handed out keeps
// the old folder.
std::string& bakeFolder() {
    static std::string folder = std::string(GETAWAY_GENERATED_DIR) + "/navmesh";
    return folder;
}
}  // namespace

std::string NavBakePath(const std::string& map) { return bakeFolder() + "/" + map + ".nav"; }
void SetNavBakeFolder(std::string folder) { bakeFolder() = std::move(folder); }

}  // namespace mapbuilder
