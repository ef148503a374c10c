// "Hazard_downedWire": a power line down across a road, its pole leaning over the verge and
// the live end spitting on the tarmac. From the late waves on it knocks a car passing over it
// out of control and hurts it. The root stands on the road, the cable across it along X.
#include "engine/core/templates.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "vehicles/AreaHazards.h"

using namespace eng;

namespace {

void Part(GameObject* root, MeshPtr mesh, Color c, Vector3 at, Vector3 euler, Shading shading = Shading::Lit) {
    GameObject* go = GameObject::Create("part");
    go->transform()->SetParent(root->transform(), false);
    go->transform()->setLocalPosition(at);
    go->transform()->setLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>()->setMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor(c, shading));
}

void DownedWire(GameObject* root) {
    const Color wood{0.42f, 0.3f, 0.2f}, cable{0.08f, 0.08f, 0.09f}, spark{0.75f, 0.9f, 1.0f};
    Part(root, primitives::Cylinder(0.14f, 7, 8), wood, {-8.5f, 3.2f, 0}, {0, 0, -25});
    Part(root, primitives::Box({16, 0.06f, 0.06f}), cable, {0, 0.04f, 0}, {});
    Part(root, primitives::Sphere(0.3f, 8, 6), spark, {0, 0.25f, 0}, {}, Shading::Unlit);
    auto* hazard = root->AddComponent<DamageDealer>();
    hazard->radius = 3;
}

const bool kRegistered = [] {
    Templates::Register("Hazard_downedWire", DownedWire);
    return true;
}();

}  // namespace
