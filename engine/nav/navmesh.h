// The level's navigation mesh: built with Recast from ground and obstacle geometry, kept in
// tiles so that obstacles can carve it at run time, searched with Detour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct DebugLine;

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.6f;       // highest step an agent walks up
    float agentSlope = 45.0f;      // steepest walkable slope, degrees
    float cellSize = 0.5f;         // horizontal voxel size; larger builds faster and coarser
    float cellHeight = 0.25f;
    int tileSize = 64;             // cells per tile side
    float minRegionArea = 8.0f;    // square cells; smaller islands are dropped
    int maxObstacles = 256;
    int maxAgents = 128;
    bool operator==(const NavMeshBuildSettings&) const = default;
};

// A built nav mesh as data: made from triangles on any thread (the build touches nothing
// but its output), written to a file and read back, and put in place by NavMesh::Use.
struct NavMeshData {
    NavMeshBuildSettings settings;
    float origin[3] = {0, 0, 0};
    int tilesX = 0, tilesZ = 0;
    std::vector<std::vector<unsigned char>> layers;  // packed height layers, kept for carving
    std::vector<std::vector<unsigned char>> tiles;   // the Detour tiles made from them

    // False, with one log line, when no triangle is usable.
    static bool Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                      const NavMeshBuildSettings& settings, NavMeshData& out);
    // Written whole to a temporary file and renamed into place; false when it cannot be.
    bool Write(const std::string& path, uint64_t key) const;
    // False when the file is missing, broken, or was written under another key.
    static bool Read(const std::string& path, uint64_t key, NavMeshData& out);
    bool operator==(const NavMeshData&) const = default;
};

struct NavMeshHit {
    Vector3 position;
    Vector3 normal{0, 1, 0};
    float distance = 0;
    bool hit = false;
    int mask = 0;
};

// A path as corner points from start to end.
struct NavMeshPath {
    enum class Status { Complete, Partial, Invalid };
    std::vector<Vector3> corners;
    Status status = Status::Invalid;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    // Builds from triangles (index triples). Degenerate triangles are skipped; an empty or
    // unusable input leaves no mesh and logs one line. Returns whether a mesh exists.
    static bool Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                      const NavMeshBuildSettings& settings = {});
    // Puts built data in place of the current mesh. Returns whether a mesh exists.
    static bool Use(const NavMeshData& data);
    // Builds from the loaded scenes' static colliders (not triggers) on `layerMask`.
    static bool BuildFromScene(const NavMeshBuildSettings& settings = {}, uint32_t layerMask = 0xFFFFFFFFu);
    static void Clear();
    static bool exists();
    static const NavMeshBuildSettings& settings();
    // Bytes held by the mesh, its tile cache and the query objects.
    static size_t memoryUsed();

    // Nearest point on the mesh within `maxDistance` of `source`.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask = AllAreas);
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    // Walks the mesh surface from source toward target; true when blocked before target.
    static bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask = AllAreas);

    // Outlines of the mesh polygons for a debug view.
    static void CollectDebugLines(std::vector<DebugLine>& out);
};

}  // namespace eng
