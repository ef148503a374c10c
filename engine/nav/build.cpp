// Building the nav mesh: Recast voxelises the triangles tile by tile into height layers,
// which the tile cache keeps (run-length packed) so that obstacles can be carved later.
#include <Recast.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics.h"

namespace eng {

namespace {

// Turns triangles into navigation data and that data into the live Detour objects. BuildFromScene
// gathers collider triangles and passes them through NavWorld::build to NavMeshData::Build, which
// stores packed height layers and finished mesh tiles. NavWorld::use loads both without voxelising
// again, then makes the query and crowd and lets waiting agents and obstacles join. Build and use
// both set up their cache and mesh through Parts, because layers and tiles fit only a grid with
// the same settings, origin and tile counts.
constexpr int kMaxLayers = 8;
constexpr float kSimplification = 1.3f;
// The flag bit each polygon gets; Detour's filter turns away polygons that share no bit with its
// include flags.
constexpr unsigned short kWalkFlag = 1;

// Flat ground and boxes make long runs: a byte-pair run-length packing keeps layers small.
struct RunLength final : dtTileCacheCompressor {
    // The worst case is input without repeats, where each byte becomes a pair; the 4 is spare
    // room.
    int maxCompressedSize(const int n) override { return n * 2 + 4; }
    dtStatus compress(const unsigned char* in, const int n, unsigned char* out, const int cap, int* outSize) override {
        int o = 0;
        for (int i = 0; i < n;) {
            unsigned char v = in[i];
            // A run stops at 255 because its length must fit in one byte: 300 equal bytes become
            // the pairs (255, v) and (45, v), 4 bytes in all.
            int run = 1;
            while (i + run < n && in[i + run] == v && run < 255) ++run;
            // Checked before writing, as each pair takes two bytes.
            if (o + 2 > cap) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            out[o++] = static_cast<unsigned char>(run);
            out[o++] = v;
            i += run;
        }
        *outSize = o;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* in, const int n, unsigned char* out, const int cap, int* outSize) override {
        int o = 0;
        // Reads whole pairs only; a single byte left at the end is ignored.
        for (int i = 0; i + 1 < n; i += 2) {
            int run = in[i];
            if (o + run > cap) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            std::memset(out + o, in[i + 1], run);
            o += run;
        }
        *outSize = o;
        return DT_SUCCESS;
    }
};

// The tile cache calls this for each tile it turns into polygons, both in a build and after
// carving. Walkable ground becomes area 0, and the flag lets the queries' filter accept the
// polygon.
struct MarkWalkable final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (areas[i] == DT_TILECACHE_WALKABLE_AREA) areas[i] = 0;
            flags[i] = kWalkFlag;
        }
    }
};

// A triangle's extent on the ground, kept at the same index as the triangle, for a quick test of
// which tiles it touches.
struct Tri {
    float bmin[2], bmax[2];  // x, z
};

// A tile cache and its mesh set up for one build's grid, with the packing and area marking
// they use.
struct Parts {
    // The cache keeps plain pointers to these three helpers, so they must outlive it; members are
    // destroyed in reverse order, so declared first, they go last.
    std::unique_ptr<dtTileCacheAlloc> alloc = std::make_unique<dtTileCacheAlloc>();
    std::unique_ptr<dtTileCacheCompressor> comp = std::make_unique<RunLength>();
    std::unique_ptr<dtTileCacheMeshProcess> proc = std::make_unique<MarkWalkable>();
    std::unique_ptr<dtTileCache, NavWorld::CacheDeleter> cache;
    std::unique_ptr<dtNavMesh, NavWorld::MeshDeleter> mesh;

    // Reads the settings, origin and tile counts, so these must be filled in before the call. The
    // same values must be used for building and loading, or the stored tiles would not line up.
    bool init(const NavMeshData& d) {
        const NavMeshBuildSettings& s = d.settings;
        dtTileCacheParams tcp{};
        rcVcopy(tcp.orig, d.origin);
        tcp.cs = s.cellSize;
        tcp.ch = s.cellHeight;
        tcp.width = s.tileSize;
        tcp.height = s.tileSize;
        tcp.walkableHeight = s.agentHeight;
        tcp.walkableRadius = s.agentRadius;
        tcp.walkableClimb = s.agentClimb;
        tcp.maxSimplificationError = kSimplification;
        tcp.maxTiles = d.tilesX * d.tilesZ * kMaxLayers;
        tcp.maxObstacles = std::max(1, s.maxObstacles);
        cache.reset(dtAllocTileCache());
        if (!cache || dtStatusFailed(cache->init(&tcp, alloc.get(), comp.get(), proc.get()))) {
            Debug::LogError("NavMesh: could not set up the tile cache");
            return false;
        }
        dtNavMeshParams nmp{};
        rcVcopy(nmp.orig, d.origin);
        // Detour measures tiles in world units: 64 cells of 0.25 m make 16 m.
        nmp.tileWidth = s.tileSize * s.cellSize;
        nmp.tileHeight = s.tileSize * s.cellSize;
        // Tile and polygon numbers share 22 bits of a 32-bit reference, leaving 10 for the salt
        // that marks stale references. A grid of 4 by 3 tiles gives 96 layers, rounded up to 128:
        // 7 bits for tiles and 15 for polygons, or 32768 per tile. The cap of 14 keeps 8 bits for
        // polygons.
        int tileBits = std::min(int(dtIlog2(dtNextPow2(d.tilesX * d.tilesZ * kMaxLayers))), 14);
        nmp.maxTiles = 1 << tileBits;
        nmp.maxPolys = 1 << (22 - tileBits);
        mesh.reset(dtAllocNavMesh());
        if (!mesh || dtStatusFailed(mesh->init(&nmp))) {
            Debug::LogError("NavMesh: could not set up the mesh");
            return false;
        }
        return true;
    }

    // The cache keeps a copy of the packed layer.
    bool addLayer(const std::vector<unsigned char>& layer) {
        auto* copy = static_cast<unsigned char*>(dtAlloc(int(layer.size()), DT_ALLOC_PERM));
        std::memcpy(copy, layer.data(), layer.size());
        // With this flag the cache owns the copy and releases it with dtFree, hence dtAlloc above.
        // If the cache refuses the tile, the copy is still ours to free.
        if (dtStatusSucceed(cache->addTile(copy, int(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) return true;
        dtFree(copy);
        return false;
    }
};

}  // namespace

NavWorld::NavWorld() {
    // Includes every flag and excludes none, so any polygon with a flag set can be used.
    filter_.setIncludeFlags(0xFFFF);
    filter_.setExcludeFlags(0);
}

bool NavMeshData::Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                        const NavMeshBuildSettings& s, NavMeshData& out) {
    out = NavMeshData{};
    NavMeshBuildSettings cfgIn = s;
    // Returns the lower limit for NaN, infinity and anything at or below it: a cell size of 0
    // becomes 0.05, which also keeps the divisions below from dividing by zero.
    auto pos = [](float v, float lo) { return std::isfinite(v) && v > lo ? v : lo; };
    cfgIn.cellSize = pos(s.cellSize, 0.05f);
    cfgIn.cellHeight = pos(s.cellHeight, 0.02f);
    cfgIn.agentRadius = pos(s.agentRadius, 0.0f);
    cfgIn.agentHeight = pos(s.agentHeight, 0.1f);
    cfgIn.agentClimb = pos(s.agentClimb, 0.0f);
    cfgIn.tileSize = std::clamp(s.tileSize, 16, 256);

    // Usable triangles only.
    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    std::vector<int> tris;
    int n = int(vertices.size());
    // An incomplete triple at the end of the list is ignored.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        Vector3 pa = vertices[a], pb = vertices[b], pc = vertices[c];
        if (!std::isfinite(pa.x + pa.y + pa.z + pb.x + pb.y + pb.z + pc.x + pc.y + pc.z)) continue;
        // Drops slivers without a usable normal: a squared cross product of 1e-12 is an area of
        // half a millionth of a square metre.
        if (Vector3::Cross(pb - pa, pc - pa).sqrMagnitude() < 1e-12f) continue;
        // Recast takes a triangle as walkable when it faces up; level meshes may come in
        // either winding, so every triangle is turned to face up.
        if (Vector3::Cross(pb - pa, pc - pa).y >= 0) tris.insert(tris.end(), {a, b, c});
        else tris.insert(tris.end(), {a, c, b});
    }
    if (tris.empty()) {
        Debug::LogWarning("NavMesh: no usable triangles to build from; no navigation mesh");
        return false;
    }
    float bmin[3], bmax[3];
    rcCalcBounds(verts.data(), n, bmin, bmax);
    const int ntris = int(tris.size() / 3);
    // Worked out once, because each tile tests all the triangles.
    std::vector<Tri> boxes(ntris);
    for (int i = 0; i < ntris; ++i) {
        const float* p[3] = {&verts[tris[i * 3] * 3], &verts[tris[i * 3 + 1] * 3], &verts[tris[i * 3 + 2] * 3]};
        boxes[i] = {{std::min({p[0][0], p[1][0], p[2][0]}), std::min({p[0][2], p[1][2], p[2][2]})},
                    {std::max({p[0][0], p[1][0], p[2][0]}), std::max({p[0][2], p[1][2], p[2][2]})}};
    }

    const float cs = cfgIn.cellSize, ch = cfgIn.cellHeight;
    const int ts = cfgIn.tileSize;
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cs, &gw, &gh);
    // Rounded up so that the last, partly filled tile counts: 100 cells in tiles of 48 make 3
    // tiles.
    const int tw = (gw + ts - 1) / ts, th = (gh + ts - 1) / ts;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = cfgIn.agentSlope;
    // Sizes become cells, rounded to the careful side: height and radius up, climb down. With
    // cells 0.2 high and 0.3 wide, a height of 1.9 is 10 cells, a climb of 0.5 is 2 and a radius
    // of 0.5 is 2.
    cfg.walkableHeight = int(std::ceil(cfgIn.agentHeight / ch));
    cfg.walkableClimb = int(std::floor(cfgIn.agentClimb / ch));
    cfg.walkableRadius = int(std::ceil(cfgIn.agentRadius / cs));
    cfg.maxEdgeLen = int(12 / cs);
    cfg.maxSimplificationError = kSimplification;
    cfg.minRegionArea = int(cfgIn.minRegionArea);
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = ts;
    // Each tile is voxelised with a margin of its neighbours' ground, so that filtering and
    // erosion at its edge see what lies beyond. A radius of 2 cells gives a margin of 5, and a
    // tile of 48 is worked on as 58 by 58.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = ts + cfg.borderSize * 2;
    cfg.height = ts + cfg.borderSize * 2;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;

    // These four fields must be set before parts.init, which reads them.
    out.settings = cfgIn;
    rcVcopy(out.origin, bmin);
    out.tilesX = tw;
    out.tilesZ = th;
    // The Detour tiles are made here too, by a tile cache and mesh of this build's own.
    Parts parts;
    if (!parts.init(out)) return false;

    rcContext ctx(false);
    std::vector<int> tileTris;
    std::vector<unsigned char> triAreas;
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            float tbmin[3], tbmax[3];
            // With tiles of 48 cells, a margin of 5 and cells of 0.25 m, tile 1 runs from cell 43
            // to cell 101, which is 10.75 m to 25.25 m from the origin.
            tbmin[0] = bmin[0] + (tx * ts - cfg.borderSize) * cs;
            tbmin[1] = bmin[1];
            tbmin[2] = bmin[2] + (ty * ts - cfg.borderSize) * cs;
            tbmax[0] = bmin[0] + ((tx + 1) * ts + cfg.borderSize) * cs;
            tbmax[1] = bmax[1];
            tbmax[2] = bmin[2] + ((ty + 1) * ts + cfg.borderSize) * cs;
            tileTris.clear();
            for (int i = 0; i < ntris; ++i)
                if (boxes[i].bmax[0] >= tbmin[0] && boxes[i].bmin[0] <= tbmax[0] && boxes[i].bmax[1] >= tbmin[2] &&
                    boxes[i].bmin[1] <= tbmax[2])
                    tileTris.insert(tileTris.end(), {tris[i * 3], tris[i * 3 + 1], tris[i * 3 + 2]});
            // A tile without triangles gets no layers and stays a hole in the mesh.
            if (tileTris.empty()) continue;
            rcConfig tc = cfg;
            rcVcopy(tc.bmin, tbmin);
            rcVcopy(tc.bmax, tbmax);
            rcHeightfield* hf = rcAllocHeightfield();
            rcCreateHeightfield(&ctx, *hf, tc.width, tc.height, tc.bmin, tc.bmax, cs, ch);
            int nt = int(tileTris.size() / 3);
            // Cleared first because the marking only sets the triangles that are flat enough and
            // leaves the others as they are.
            triAreas.assign(nt, 0);
            rcMarkWalkableTriangles(&ctx, tc.walkableSlopeAngle, verts.data(), n, tileTris.data(), nt, triAreas.data());
            rcRasterizeTriangles(&ctx, verts.data(), n, tileTris.data(), triAreas.data(), nt, *hf, tc.walkableClimb);
            // Low steps are made walkable before the ledge filter runs; the other way round, this
            // step could undo what the ledge filter removed. The last filter drops spans without
            // enough headroom for the agent.
            rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *hf);
            rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *hf);
            rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *hf);
            rcCompactHeightfield* chf = rcAllocCompactHeightfield();
            // Each later step runs only if the one before worked, while the frees run in either
            // case. A tile that fails is left without layers and the build goes on.
            bool ok = rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *hf, *chf);
            rcFreeHeightField(hf);
            // Takes the agent's radius off the edges of the ground, so that a path for the agent's
            // centre keeps its body clear of walls.
            if (ok) ok = rcErodeWalkableArea(&ctx, tc.walkableRadius, *chf);
            rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
            if (ok) ok = rcBuildHeightfieldLayers(&ctx, *chf, tc.borderSize, tc.walkableHeight, *lset);
            rcFreeCompactHeightfield(chf);
            if (ok) {
                // Layers are the floors above one another in a tile. Those past kMaxLayers are
                // dropped, since the cache and mesh were sized for that many.
                for (int i = 0; i < std::min(lset->nlayers, kMaxLayers); ++i) {
                    const rcHeightfieldLayer& layer = lset->layers[i];
                    dtTileCacheLayerHeader header{};
                    header.magic = DT_TILECACHE_MAGIC;
                    header.version = DT_TILECACHE_VERSION;
                    // Tile column, row and layer together identify the piece, so that the cache
                    // can rebuild the right one after carving.
                    header.tx = tx;
                    header.ty = ty;
                    header.tlayer = i;
                    rcVcopy(header.bmin, layer.bmin);
                    rcVcopy(header.bmax, layer.bmax);
                    header.width = (unsigned char)layer.width;
                    header.height = (unsigned char)layer.height;
                    header.minx = (unsigned char)layer.minx;
                    header.maxx = (unsigned char)layer.maxx;
                    header.miny = (unsigned char)layer.miny;
                    header.maxy = (unsigned char)layer.maxy;
                    header.hmin = (unsigned short)layer.hmin;
                    header.hmax = (unsigned short)layer.hmax;
                    unsigned char* data = nullptr;
                    int size = 0;
                    if (dtStatusFailed(dtBuildTileCacheLayer(parts.comp.get(), &header, layer.heights, layer.areas,
                                                             layer.cons, &data, &size)))
                        continue;
                    // The layer comes in a buffer sized for the worst packing: keep only what it uses.
                    out.layers.emplace_back(data, data + size);
                    dtFree(data);
                    parts.addLayer(out.layers.back());
                }
            }
            rcFreeHeightfieldLayerSet(lset);
            // Makes the Detour tiles from the layers just added, the same way the cache does after
            // carving.
            parts.cache->buildNavMeshTilesAt(tx, ty, parts.mesh.get());
        }
    const dtNavMesh* mesh = parts.mesh.get();
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh->getTile(i);
        // The finished tiles are stored as raw bytes, so use() can add them as they are. A slot
        // without a header is empty.
        if (t && t->header) out.tiles.emplace_back(t->data, t->data + t->dataSize);
    }
    return true;
}

bool NavWorld::build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                     const NavMeshBuildSettings& s) {
    // The old mesh goes first, so a build that fails leaves no mesh and not the previous one.
    clear();
    NavMeshData data;
    if (!NavMeshData::Build(vertices, triangles, s, data)) return false;
    return use(data);
}

bool NavWorld::use(const NavMeshData& data) {
    clear();
    if (data.tilesX < 1 || data.tilesZ < 1) {
        Debug::LogWarning("NavMesh: the mesh data is empty; no navigation mesh");
        return false;
    }
    settings = data.settings;
    NavMeshBuildSettings cfgIn = settings;
    Parts parts;
    if (!parts.init(data)) return false;
    for (const auto& layer : data.layers)
        if (parts.addLayer(layer)) bytes += layer.size();
    for (const auto& tile : data.tiles) {
        // The mesh owns the copy once it is added and frees it itself; a refused tile is freed
        // here.
        auto* copy = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
        std::memcpy(copy, tile.data(), tile.size());
        if (dtStatusFailed(parts.mesh->addTile(copy, int(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) dtFree(copy);
    }
    // Moving the pointers leaves the objects where they are, so the cache's links to its helpers
    // stay valid.
    alloc_ = std::move(parts.alloc);
    comp_ = std::move(parts.comp);
    proc_ = std::move(parts.proc);
    cache_ = std::move(parts.cache);
    mesh_ = std::move(parts.mesh);

    for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
        // The cast reaches the public const getTile, as the other overload is private.
        const dtMeshTile* t = static_cast<const dtNavMesh*>(mesh_.get())->getTile(i);
        if (t && t->header) bytes += t->dataSize;
    }
    query_.reset(dtAllocNavMeshQuery());
    // The search may use up to 4096 nodes, which limits how far a single path search can spread.
    query_->init(mesh_.get(), 4096);
    crowd_.reset(dtAllocCrowd());
    // Makes room for at least one agent; 6 is the largest agent radius the crowd is prepared for.
    crowd_->init(std::max(1, cfgIn.maxAgents), 6.0f, mesh_.get());
    // An estimate for the crowd and query, not a measured size.
    bytes += size_t(cfgIn.maxAgents) * sizeof(dtCrowdAgent) + 4096 * 64;
    // Agents and obstacles that were waiting for a mesh join it now.
    for (NavMeshObstacle* o : obstacles_) obstacleEnabled(o);
    // Carves the waiting obstacles before the agents are placed, so that none is put on ground
    // about to be cut away.
    updateObstacles();
    for (NavMeshAgent* a : agents_) placeAgent(a, a->transform()->position());
    return true;
}

// Indices and obstacle references belong to the objects destroyed here, so they are cleared first.
// The lists stay, which lets the components join the next mesh.
void NavWorld::clear() {
    for (NavMeshAgent* a : agents_)
        if (a->state()) a->state()->index = -1;
    for (NavMeshObstacle* o : obstacles_) o->obstacleRef_ = 0, o->carvedOn_ = false;
    // The crowd and query point into the mesh, so they go before it.
    crowd_.reset();
    query_.reset();
    cache_.reset();
    mesh_.reset();
    bytes = 0;
}

// ------------------------------------------------------------------ scene geometry

bool NavMesh::BuildFromScene(const NavMeshBuildSettings& settings, uint32_t layerMask) {
    std::vector<Vector3> v;
    std::vector<int> t;
    // Eight corners (bit 0 x, bit 1 y, bit 2 z) and the box's twelve triangles.
    auto addBox = [&](auto corner) {
        int base = int(v.size());
        for (int i = 0; i < 8; ++i) v.push_back(corner(i));
        const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        // Splits each face along a diagonal: 0, 1, 3, 2 gives triangles 0, 1, 3 and 0, 3, 2. The
        // winding does not matter, since Build turns them all to face up.
        for (auto& f : faces) t.insert(t.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
    };
    for (Collider* c : FindObjectsOfType<Collider>()) {
        // Takes only the solid, fixed scene: anything on a rigidbody can move away, and the mesh
        // would still show it.
        if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody()) continue;
        if (!(LayerMask::Bit(c->gameObject()->layer()) & layerMask)) continue;
        const Transform* tr = c->transform();
        if (auto* b = dynamic_cast<BoxCollider*>(c)) {
            Vector3 c = b->center(), size = b->size();
            addBox([&](int i) {
                Vector3 o{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y, (i & 4 ? 0.5f : -0.5f) * size.z};
                // Each corner goes through the transform, so a turned box keeps its true shape.
                return tr->TransformPoint(c + o);
            });
        } else if (auto* m = dynamic_cast<MeshCollider*>(c)) {
            // All colliders share one vertex list, so this mesh's indices are shifted past the
            // vertices already there.
            int base = int(v.size());
            for (const Vector3& p : m->vertices()) v.push_back(tr->TransformPoint(p));
            for (int i : m->triangles()) t.push_back(base + i);
        } else if (auto* g = dynamic_cast<TerrainCollider*>(c)) {
            int base = int(v.size()), nx = g->countX(), nz = g->countZ();
            // Heights that do not match the grid would be read out of bounds, so such a terrain is
            // skipped.
            if (g->heights().size() != size_t(nx) * size_t(nz)) continue;
            for (int z = 0; z < nz; ++z)
                for (int x = 0; x < nx; ++x)
                    v.push_back(tr->TransformPoint({float(x) * g->cellSize(), g->heights()[size_t(z) * nx + x], float(z) * g->cellSize()}));
            // Split as the collider splits them: from (x, z) to (x + 1, z + 1).
            for (int z = 0; z + 1 < nz; ++z)
                for (int x = 0; x + 1 < nx; ++x) {
                    // In a grid 4 wide with base 0, cell x 1, z 2 has a = 9, b = 13, d = 14 and e
                    // = 10, giving triangles 9, 13, 14 and 9, 14, 10.
                    int a = base + z * nx + x, b = a + nx, d = b + 1, e = a + 1;
                    t.insert(t.end(), {a, b, d, a, d, e});
                }
        } else if (!dynamic_cast<WheelCollider*>(c)) {
            // Other shapes stand in as the upright box around them in world space, so they take up
            // somewhat more ground than they cover. Wheels are left out.
            Bounds bb = c->bounds();
            addBox([&](int i) {
                return Vector3{i & 1 ? bb.max().x : bb.min().x, i & 2 ? bb.max().y : bb.min().y,
                               i & 4 ? bb.max().z : bb.min().z};
            });
        }
    }
    // A scene without usable colliders ends here with a warning, false and no mesh.
    return Build(v, t, settings);
}

bool NavMesh::Use(const NavMeshData& data) { return NavWorld::get().use(data); }

bool NavMesh::Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                    const NavMeshBuildSettings& settings) {
    return NavWorld::get().build(vertices, triangles, settings);
}

void NavMesh::Clear() { NavWorld::get().clear(); }
bool NavMesh::exists() { return NavWorld::get().exists(); }
// A reference into NavWorld: it changes with the next mesh, and after Clear it still holds the
// last settings.
const NavMeshBuildSettings& NavMesh::settings() { return NavWorld::get().settings; }
size_t NavMesh::memoryUsed() { return NavWorld::get().bytes; }

}  // namespace eng
