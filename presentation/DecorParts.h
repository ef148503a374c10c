// The few building blocks the code-made dressing is put together from: a named child, a
// shape of one colour, a solid box to crash into and the flat grid that `waves` ripples.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace decor {

inline eng::GameObject* node(eng::GameObject* parent, const char* name, eng::Vector3 at, eng::Vector3 euler = {}) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(at);
    go->transform()->setLocalEulerAngles(euler);
    return go;
}

inline eng::GameObject* shape(eng::GameObject* parent, eng::MeshPtr mesh, eng::Color c, eng::Vector3 at,
                              eng::Vector3 euler = {}, eng::Shading shading = eng::Shading::Lit) {
    eng::GameObject* go = node(parent, "part", at, euler);
    go->AddComponent<eng::MeshFilter>()->setMesh(std::move(mesh));
    go->AddComponent<eng::MeshRenderer>()->setSharedMaterial(eng::Materials::OfColor(c, shading));
    return go;
}

inline void solid(eng::GameObject* go, eng::Vector3 size, eng::Vector3 centre) {
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->setSize(size);
    box->setCenter(centre);
}

// A grid of 8 by 8 squares from its corner, for water that ripples.
inline eng::MeshPtr waterGrid(const char* name, float width, float depth) {
    auto grid = std::make_shared<eng::Mesh>(name);
    constexpr int kN = 8;
    std::vector<eng::Vector3> v;
    std::vector<uint32_t> tri;
    for (int z = 0; z <= kN; ++z)
        for (int x = 0; x <= kN; ++x) v.push_back({width * x / kN, 0, depth * z / kN});
    for (int z = 0; z < kN; ++z)
        for (int x = 0; x < kN; ++x) {
            const uint32_t a = z * (kN + 1) + x, b = a + 1, c = a + kN + 1, d = c + 1;
            tri.insert(tri.end(), {a, c, b, b, c, d});
        }
    grid->setVertices(std::move(v));
    grid->setTriangles(std::move(tri));
    grid->RecalculateNormals();
    grid->RecalculateBounds();
    return grid;
}

}  // namespace decor
