#include "tools/mapbuilder/level_geometry.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/nav/navmesh.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "tools/mapbuilder/level_nav.h"
#include "tools/mapbuilder/map_geometry.h"

REGISTER_COMPONENT_AS(mapbuilder::LevelGeometry, "LevelGeometry") {
    t.field("map", &mapbuilder::LevelGeometry::map);
    t.field("buildNavMesh", &mapbuilder::LevelGeometry::buildNavMesh);
}

namespace mapbuilder {

using namespace eng;

bool LevelGeometry::PrepareWhileLoading() {
    if (!prepared_) {
        prepared_ = true;
        build();
    }
    if (navBuild_.valid()) {
        if (navBuild_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        nav_ = navBuild_.get();
        haveNav_ = true;
    }
    return true;
}

void LevelGeometry::Awake() {
    // A level loaded as a scene was prepared while it loaded; one copied in is built now,
    // and its nav mesh, when it has to be made, follows in Update.
    if (!prepared_) {
        prepared_ = true;
        build();
    }
    useNav();
}

void LevelGeometry::Update() {
    if (!navBuild_.valid() || navBuild_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    nav_ = navBuild_.get();
    haveNav_ = true;
    useNav();
}

void LevelGeometry::useNav() {
    if (!haveNav_) return;
    haveNav_ = false;
    if (!NavMesh::Use(nav_)) Debug::LogWarning("LevelGeometry: map \"", map, "\" has no nav mesh");
    nav_ = NavMeshData{};
}

void LevelGeometry::build() {
    MapDescription desc;
    std::vector<std::string> errors;
    std::string path = std::string(Application::dataPath()) + "/maps/" + map + ".json";
    if (map.empty() || map.find('/') != std::string::npos || map.find("..") != std::string::npos ||
        !LoadMap(path, desc, errors)) {
        Debug::LogError("LevelGeometry: map \"", map, "\" cannot be read", errors.empty() ? "" : ": ",
                        errors.empty() ? "" : errors.front());
        return;
    }
    MapGeometry geometry(desc);
    std::unordered_map<std::string, GameObject*> chunkObjects;
    for (const MeshChunk& c : geometry.chunks()) {
        GameObject* go = GameObject::Create(c.name);
        go->transform()->SetParent(transform(), false);
        go->setTag(Name(c.tag));
        go->setLayer(c.layer);
        go->setStatic(true);
        auto mesh = std::make_shared<Mesh>(desc.scene + " " + c.name);
        std::vector<uint32_t> tris(c.vertices.size());
        for (size_t i = 0; i < tris.size(); ++i) tris[i] = static_cast<uint32_t>(i);
        mesh->setVertices(c.vertices);
        mesh->setTriangles(tris);
        mesh->RecalculateNormals();  // no shared corners, so the faces stay flat
        mesh->RecalculateBounds();
        go->AddComponent<MeshFilter>()->setMesh(mesh);
        auto* renderer = go->AddComponent<MeshRenderer>();
        MaterialPtr mat = Materials::OfColor(c.color, c.glows ? Shading::Unlit : Shading::Lit);
        if (c.color.a < 1) {
            mat = mat->Clone();
            mat->blend = BlendMode::Transparent;
            mat->renderQueue = 3000;
        }
        renderer->setSharedMaterial(mat);
        chunkObjects[c.name] = go;
        triangles_ += static_cast<int>(c.vertices.size() / 3);
    }

    addColliders(geometry, chunkObjects);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetParent(transform(), false);
    sun->transform()->setRotation(Quaternion::Euler(desc.look.sunEuler));
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = desc.look.sun;
    // A night map's moon is faint: its streets are lit by lamps, windows and neon.
    if (desc.look.night) light->intensity = 0.3f;
    light->shadows = LightShadows::Soft;
    sky_ = desc.look.sky;

    if (buildNavMesh) findNavMesh(geometry, path);
}

// The bake the build made is read; a missing one, or one made from another version of the
// description, is built again on a worker thread.
void LevelGeometry::findNavMesh(const MapGeometry& geometry, const std::string& descriptionPath) {
    std::ifstream f(descriptionPath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (NavMeshData::Read(NavBakePath(map), NavBakeKey(text), nav_)) {
        haveNav_ = true;
        return;
    }
    Debug::Log("LevelGeometry: map \"", map, "\" has no nav mesh baked from its description; building it in the background");
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    WalkableTriangles(geometry, vertices, triangles);
    navBuild_ = std::async(std::launch::async, [vertices = std::move(vertices), triangles = std::move(triangles)] {
        NavMeshData d;
        NavMeshData::Build(vertices, triangles, LevelNavSettings(), d);
        return d;
    });
}

// Solid parts collide as simple shapes, each on an object of its own under its chunk (so
// with the chunk's tag and layer): the terrain as height fields, one per stretch of one
// ground tag; roads and buildings as boxes; jumps as convex wedges.
void LevelGeometry::addColliders(const MapGeometry& geometry,
                                 const std::unordered_map<std::string, GameObject*>& chunkObjects) {
    auto part = [&](const std::string& chunk, const std::string& name) -> GameObject* {
        auto it = chunkObjects.find(chunk);
        if (it == chunkObjects.end()) return nullptr;
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(it->second->transform(), false);
        go->setTag(it->second->tag());
        go->setLayer(it->second->layer());
        go->setStatic(true);
        return go;
    };
    const TerrainGrid& grid = geometry.terrain();
    int count = 0;
    for (const TerrainGrid::Region& r : grid.regions()) {
        const std::string& tag = grid.tags[static_cast<size_t>(r.tag)];
        GameObject* go = part("Terrain " + tag, "Terrain " + tag + " " + std::to_string(++count));
        if (!go) continue;
        go->transform()->setLocalPosition({static_cast<float>(r.x0) * grid.step, 0, static_cast<float>(r.z0) * grid.step});
        int nx = r.x1 - r.x0 + 1, nz = r.z1 - r.z0 + 1;
        std::vector<float> heights;
        heights.reserve(static_cast<size_t>(nx) * nz);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) heights.push_back(grid.heights[static_cast<size_t>(z) * grid.points + x]);
        go->AddComponent<TerrainCollider>()->SetHeights(nx, nz, grid.step, std::move(heights));
    }
    count = 0;
    for (const SolidBox& b : geometry.boxes()) {
        GameObject* go = part(b.chunk, b.chunk + " " + std::to_string(++count));
        if (!go) continue;
        go->transform()->SetPositionAndRotation(b.center, b.rotation);
        go->AddComponent<BoxCollider>()->setSize(b.size);
    }
    count = 0;
    for (const SolidHull& h : geometry.hulls()) {
        GameObject* go = part(h.chunk, h.chunk + " " + std::to_string(++count));
        if (!go) continue;
        auto* hull = go->AddComponent<MeshCollider>();
        hull->setConvex(true);
        hull->SetMesh(h.points, {});
    }
}

void LevelGeometry::Start() {
    // Cameras placed by the level show the map's sky; an overlay camera that keeps the
    // picture under it (the interface camera) stays so.
    for (Camera* cam : Camera::allCameras()) {
        if (cam->clearFlags == CameraClearFlags::Depth || cam->clearFlags == CameraClearFlags::Nothing) continue;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = sky_;
    }
}

}  // namespace mapbuilder
