// "FloorTile", the floor grid's tile: a 10 m square slab centred on its object, solid to drive
// on, with a trigger skin over it that feels a car standing on its wheels.
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "game/StagePopulate.h"

using namespace eng;

namespace {

constexpr float kEdge = 10, kThickness = 0.4f, kSkin = 1.5f;

void FloorTile(GameObject* root) {
    root->AddComponent<MeshFilter>()->setMesh(primitives::Box({kEdge, kThickness, kEdge}));
    root->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor({0.05f, 0.05f, 0.05f}));
    auto* slab = root->AddComponent<BoxCollider>();
    slab->setSize({kEdge, kThickness, kEdge});
    auto* skin = root->AddComponent<BoxCollider>();
    skin->setIsTrigger(true);
    skin->setSize({kEdge, kSkin, kEdge});
    skin->setCenter({0, (kThickness + kSkin) * 0.5f, 0});
    root->AddComponent<StagePopulate>()->gridSize = kEdge;
}

const bool kRegistered = [] {
    Templates::Register("FloorTile", FloorTile);
    return true;
}();

}  // namespace
