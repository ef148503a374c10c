// The navigation layer's inside: the Detour mesh, its tile cache, the crowd of agents and
// the engine module that moves them after Update.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav.h"

namespace eng {

struct AgentState {
    int index = -1;            // crowd slot, -1 while not on the mesh
    Vector3 destination{};
    bool hasDestination = false;
    Vector3 placedAt{};        // where the agent last put (or found) its object
    Vector3 velocityOverride{};
};

class NavWorld final : public EngineModule {
public:
    static NavWorld& get();
    int moduleOrder() const override { return -50; }
    void afterUpdate() override;
    void reset() override;

    bool build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, const NavMeshBuildSettings& s);
    bool use(const NavMeshData& data);
    void clear();
    bool exists() const { return mesh_ != nullptr; }

    void agentEnabled(NavMeshAgent* a);
    void agentDisabled(NavMeshAgent* a);
    bool placeAgent(NavMeshAgent* a, Vector3 at);
    void obstacleEnabled(NavMeshObstacle* o);
    void obstacleDisabled(NavMeshObstacle* o);
    void updateObstacles();

    dtNavMesh* mesh() { return mesh_.get(); }
    dtNavMeshQuery* query() { return query_.get(); }
    dtCrowd* crowd() { return crowd_.get(); }
    dtTileCache* cache() { return cache_.get(); }
    const dtQueryFilter& filter() const { return filter_; }
    // Nearest polygon within a box of the given half extents.
    bool nearest(Vector3 p, Vector3 extents, dtPolyRef& ref, Vector3& onMesh) const;

    NavMeshBuildSettings settings;
    size_t bytes = 0;

    struct MeshDeleter { void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); } };
    struct QueryDeleter { void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); } };
    struct CrowdDeleter { void operator()(dtCrowd* c) const { dtFreeCrowd(c); } };
    struct CacheDeleter { void operator()(dtTileCache* c) const { dtFreeTileCache(c); } };

private:
    NavWorld();
    void syncAgentParams(NavMeshAgent* a);
    bool nudge(NavMeshAgent* a, Vector3 onMesh);

    std::unique_ptr<dtTileCache, CacheDeleter> cache_;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    std::unique_ptr<dtTileCacheAlloc> alloc_;
    std::unique_ptr<dtTileCacheCompressor> comp_;
    std::unique_ptr<dtTileCacheMeshProcess> proc_;
    dtQueryFilter filter_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
};

}  // namespace eng
