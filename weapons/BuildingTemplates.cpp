// Structures that collapse when the player's car drives into them, "Prop_shack" and
// "Prop_watertower": low-poly models whose parts are loose bodies held still, under one
// collider over the whole structure that gives way at the first touch.
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "vehicles/car_links.h"
#include "weapons/BreakableBuilding.h"

using namespace eng;

namespace {

const Color kPlank{0.58f, 0.42f, 0.27f}, kGreyPlank{0.52f, 0.47f, 0.4f}, kTin{0.5f, 0.5f, 0.52f},
    kTank{0.46f, 0.33f, 0.22f}, kLeg{0.36f, 0.26f, 0.17f};

struct PartSpec {
    MeshPtr mesh;
    Color color;
    Vector3 at, euler, size;  // size: the part's own box collider
    float mass;
};

void Loose(GameObject* root, BreakableBuilding* building, const PartSpec& p) {
    GameObject* go = GameObject::Create("part");
    go->transform()->SetParent(root->transform(), false);
    go->transform()->setLocalPosition(p.at);
    go->transform()->setLocalEulerAngles(p.euler);
    go->AddComponent<MeshFilter>()->setMesh(p.mesh);
    go->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor(p.color));
    if (auto* box = carlinks::AddByName<BoxCollider>(go, "BoxCollider")) box->setSize(p.size);
    if (auto* rb = carlinks::AddByName<Rigidbody>(go, "Rigidbody")) {
        rb->setMass(p.mass);
        rb->setIsKinematic(true);
        rb->setUseGravity(false);
        building->myParts.emplace_back(rb);
    }
}

BreakableBuilding* Whole(GameObject* root, Vector3 size) {
    root->setTag(Name("Obstacle"));
    auto* building = root->AddComponent<BreakableBuilding>();
    if (auto* box = carlinks::AddByName<BoxCollider>(root, "BoxCollider")) {
        box->setSize(size);
        box->setCenter({0, size.y * 0.5f, 0});
        building->colli = Handle<Collider>(box);
    }
    return building;
}

// A plank shack of 6 x 5 m with a tin roof.
void Shack(GameObject* root) {
    BreakableBuilding* b = Whole(root, {6, 3.4f, 5});
    const Vector3 longWall{6, 2.8f, 0.15f}, shortWall{0.15f, 2.8f, 4.7f};
    for (float z : {-2.42f, 2.42f}) Loose(root, b, {primitives::Box(longWall), kPlank, {0, 1.4f, z}, {}, longWall, 120});
    for (float x : {-2.92f, 2.92f})
        Loose(root, b, {primitives::Box(shortWall), kGreyPlank, {x, 1.4f, 0}, {}, shortWall, 100});
    const Vector3 roof{6.4f, 0.12f, 5.4f};
    Loose(root, b, {primitives::Box(roof), kTin, {0, 3.0f, 0}, {8, 0, 0}, roof, 150});
}

// A wooden tank on four legs, 9 m tall.
void WaterTower(GameObject* root) {
    BreakableBuilding* b = Whole(root, {4.2f, 9.2f, 4.2f});
    const Vector3 leg{0.3f, 6, 0.3f};
    for (float x : {-1.7f, 1.7f})
        for (float z : {-1.7f, 1.7f}) Loose(root, b, {primitives::Box(leg), kLeg, {x, 3, z}, {}, leg, 80});
    const Vector3 deck{4, 0.25f, 4};
    Loose(root, b, {primitives::Box(deck), kPlank, {0, 6.1f, 0}, {}, deck, 120});
    Loose(root, b, {primitives::Cylinder(1.9f, 2.6f, 12), kTank, {0, 7.55f, 0}, {}, {3.6f, 2.6f, 3.6f}, 600});
}

const bool kRegistered = [] {
    Templates::Register("Prop_shack", Shack);
    Templates::Register("Prop_watertower", WaterTower);
    return true;
}();

}  // namespace
