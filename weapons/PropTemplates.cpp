// The map props, one template per kind, "Prop_fence" ... "Prop_cone": low-poly models from
// primitives with their break settings; and the roadblocks made of them, "Roadblock_fences",
// "Roadblock_barrels" and "Roadblock_cones". Each stands on its base (the root is at ground
// level), is tagged "Obstacle", and is held still until a chasing car knocks it loose.
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "presentation/Pushable.h"
#include "vehicles/car_links.h"
#include "weapons/Breakable.h"
#include "weapons/Explodable.h"

using namespace eng;

namespace {

using B = Breakable;

const Color kWood{0.63f, 0.44f, 0.25f}, kDarkWood{0.45f, 0.3f, 0.17f}, kSteel{0.42f, 0.44f, 0.46f},
    kRust{0.55f, 0.33f, 0.2f}, kFuelRed{0.8f, 0.12f, 0.1f}, kCactus{0.37f, 0.55f, 0.23f}, kHydrant{0.85f, 0.15f, 0.12f},
    kLamp{1.0f, 0.93f, 0.7f}, kCone{1.0f, 0.45f, 0.05f}, kWhite{0.95f, 0.95f, 0.95f};

// Adds one visual piece, placed relative to its parent. It gets a mesh and a material but no
// collider, so a prop's shape for collisions comes from the box that Body adds, and details may
// stick out of it.
void Part(GameObject* parent, MeshPtr mesh, Color c, Vector3 at, Vector3 euler = {}, Shading shading = Shading::Lit) {
    GameObject* go = GameObject::Create("part");
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(at);
    go->transform()->setLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>()->setMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor(c, shading));
}

// The body every prop shares: a box collider over its shape and a loose body held still.
void Body(GameObject* root, Vector3 size, float mass) {
    root->setTag(Name("Obstacle"));
    // Both lookups by name are checked for null, and the settings are skipped when a component
    // could not be added.
    if (auto* box = carlinks::AddByName<BoxCollider>(root, "BoxCollider")) {
        box->setSize(size);
        // The root is at ground level, so the box is raised by half its height: a 1.2 high crate
        // gets its centre at y 0.6 and spans 0 to 1.2.
        box->setCenter({0, size.y * 0.5f, 0});
    }
    if (auto* rb = carlinks::AddByName<Rigidbody>(root, "Rigidbody")) rb->setMass(mass);
    root->AddComponent<Pushable>();
}

// Returns the component so that a builder can change single settings afterwards, as Fence does
// with lightFire. The current and the initial hitpoints start out equal.
Breakable* Breaks(GameObject* root, int hp, B::MaterialType debris, B::ExplosionType burst, int coins,
                  B::Size size = B::Size::small) {
    auto* b = root->AddComponent<Breakable>();
    b->hitpoints = b->initHitpoints = hp;
    b->debris = debris;
    b->explosive = burst;
    b->value = coins;
    b->mySize = size;
    b->spawnArea = 3;
    return b;
}

// The posts at 1.1 either side end just inside the 2.4 wide rails, so panels placed 2.4 apart join
// without a gap.
void Fence(GameObject* root) {
    for (float x : {-1.1f, 1.1f}) Part(root, primitives::Box({0.12f, 1.1f, 0.12f}), kDarkWood, {x, 0.55f, 0});
    for (float y : {0.35f, 0.8f}) Part(root, primitives::Box({2.4f, 0.16f, 0.06f}), kWood, {0, y, 0});
    Body(root, {2.4f, 1.1f, 0.3f}, 30);
    Breaks(root, 1, B::MaterialType::wood, B::ExplosionType::none, 1)->lightFire = false;
}

void Crate(GameObject* root) {
    Part(root, primitives::Box({1.1f, 1.1f, 1.1f}), kDarkWood, {0, 0.6f, 0});
    // Slats on the four sides.
    for (float y : {0.3f, 0.6f, 0.9f}) {
        // Each slat is a full slab 0.05 wider than the core on every side, so one box shows on all
        // four sides. At 0.18 high and 0.3 apart, they leave 0.12 of dark wood between them.
        Part(root, primitives::Box({1.2f, 0.18f, 1.2f}), kWood, {0, y, 0});
    }
    Body(root, {1.2f, 1.2f, 1.2f}, 40);
    Breaks(root, 2, B::MaterialType::wood, B::ExplosionType::dusty, 3);
}

void Barrel(GameObject* root) {
    Part(root, primitives::Cylinder(0.42f, 1.2f, 10), kRust, {0, 0.6f, 0});
    // The hoops stand 0.02 proud of the 0.42 radius drum, which keeps their surface from
    // coinciding with it. Body's 0.9 wide box just takes in their 0.88 diameter.
    for (float y : {0.3f, 0.9f}) Part(root, primitives::Cylinder(0.44f, 0.06f, 10), kSteel, {0, y, 0});
    Body(root, {0.9f, 1.2f, 0.9f}, 60);
    Breaks(root, 4, B::MaterialType::vehicle, B::ExplosionType::dusty, 2);
}

// Set off by a ram: it burns for a moment and blows up.
void FuelBarrel(GameObject* root) {
    Part(root, primitives::Cylinder(0.42f, 1.2f, 10), kFuelRed, {0, 0.6f, 0});
    Part(root, primitives::Cylinder(0.43f, 0.12f, 10), kWhite, {0, 0.75f, 0});
    Part(root, primitives::Cylinder(0.08f, 0.1f, 6), kSteel, {0.2f, 1.25f, 0});
    Body(root, {0.9f, 1.2f, 0.9f}, 60);
    // Explodable stands in for Breakable here, so no hitpoints or coins are set. Size and mass
    // match the plain barrel.
    auto* e = root->AddComponent<Explodable>();
    e->warningPrefab = TemplateRef("FxFire");
    e->explosionPrefab = TemplateRef("FuelBarrelBlast");
}

void Cactus(GameObject* root) {
    Part(root, primitives::Cylinder(0.28f, 2.2f, 8), kCactus, {0, 1.1f, 0});
    Part(root, primitives::Cylinder(0.16f, 0.7f, 6), kCactus, {0.45f, 1.3f, 0});
    Part(root, primitives::Cylinder(0.16f, 0.6f, 6), kCactus, {-0.42f, 1.0f, 0});
    Body(root, {0.8f, 2.2f, 0.6f}, 40);
    Breaks(root, 1, B::MaterialType::puff, B::ExplosionType::dusty, 1)->lightFire = false;
}

void Hydrant(GameObject* root) {
    Part(root, primitives::Cylinder(0.18f, 0.7f, 8), kHydrant, {0, 0.35f, 0});
    Part(root, primitives::Sphere(0.19f, 8, 6), kHydrant, {0, 0.72f, 0});
    // Turned 90 degrees about z, the pipe lies across the body. Its 0.5 length reaches 0.25 to
    // each side, past the 0.18 radius body and level with the edge of the box.
    Part(root, primitives::Cylinder(0.07f, 0.5f, 6), kSteel, {0, 0.45f, 0}, {0, 0, 90});
    Body(root, {0.5f, 0.9f, 0.5f}, 80);
    Breaks(root, 3, B::MaterialType::vehicle, B::ExplosionType::none, 2)->lightFire = false;
}

void LampPost(GameObject* root) {
    Part(root, primitives::Cylinder(0.1f, 5.0f, 8), kSteel, {0, 2.5f, 0});
    Part(root, primitives::Box({0.12f, 0.1f, 1.2f}), kSteel, {0, 4.95f, 0.5f});
    // Unlit, so the lamp keeps its bright colour whatever the scene's lighting.
    Part(root, primitives::Box({0.35f, 0.15f, 0.5f}), kLamp, {0, 4.85f, 1.0f}, {}, Shading::Unlit);
    // The box covers the pole alone. The arm and the lamp, which reach out along z near the top,
    // take no part in collisions.
    Body(root, {0.4f, 5.0f, 0.4f}, 50);
    Breaks(root, 2, B::MaterialType::glass, B::ExplosionType::none, 1)->lightFire = false;
}

void Cone(GameObject* root) {
    Part(root, primitives::Box({0.5f, 0.06f, 0.5f}), kCone, {0, 0.03f, 0});
    // The 0.7 high body is centred at 0.4 and so spans 0.05 to 0.75: it sinks slightly into the
    // 0.06 base and ends at the top of the collision box.
    Part(root, primitives::Cylinder(0.14f, 0.7f, 8), kCone, {0, 0.4f, 0});
    Part(root, primitives::Cylinder(0.16f, 0.1f, 8), kWhite, {0, 0.45f, 0});
    Body(root, {0.5f, 0.75f, 0.5f}, 5);
    Breaks(root, 1, B::MaterialType::none, B::ExplosionType::none, 1)->lightFire = false;
}

// Roadblocks across a road, built of the props above: each piece breaks on its own.
void Piece(GameObject* root, void (*build)(GameObject*), Vector3 at, float heading = 0) {
    // The builder is run on a child object, which becomes a complete prop with its own body and
    // break settings. The heading is in degrees about the vertical axis.
    GameObject* go = GameObject::Create("piece");
    go->transform()->SetParent(root->transform(), false);
    go->transform()->setLocalPosition(at);
    go->transform()->setLocalEulerAngles({0, heading, 0});
    // Has to come before the rigidbody lookup below, because it is the builder, through Body, that
    // adds the rigidbody.
    build(go);
    // A piece knocked loose in an earlier roadblock comes back at rest.
    go->AddComponent<ZeroVelocity>()->rb = Handle<Rigidbody>(go->GetComponent<Rigidbody>());
}

void FenceBlock(GameObject* root) {
    // Five 2.4 wide panels form an unbroken fence from x -6 to 6; the cones stand just beyond its
    // ends, one unit off its line.
    for (float x : {-4.8f, -2.4f, 0.0f, 2.4f, 4.8f}) Piece(root, Fence, {x, 0, 0});
    for (float x : {-6.5f, 6.5f}) Piece(root, Cone, {x, 0, -1});
}

void BarrelBlock(GameObject* root) {
    for (float x : {-5.0f, -3.0f, 3.0f, 5.0f}) Piece(root, Barrel, {x, 0, 0});
    // The fuel barrels fill the two middle places of a row spaced 2 apart from -5 to 5, so a car
    // that rams the centre meets the explosive ones.
    for (float x : {-1.0f, 1.0f}) Piece(root, FuelBarrel, {x, 0, 0});
}

void ConeBlock(GameObject* root) {
    for (float x : {-6.0f, -4.0f, -2.0f, 2.0f, 4.0f, 6.0f}) Piece(root, Cone, {x, 0, -1.5f});
    // Both crates are turned the same way, so their facing sides stay parallel: 1.4 * cos 20 is
    // about 1.32, which leaves roughly 0.12 between two 1.2 wide boxes.
    for (float x : {-0.7f, 0.7f}) Piece(root, Crate, {x, 0, 0}, 20);
}

struct Kind {
    const char* name;
    void (*build)(GameObject*);
};
// A prop or roadblock can be asked for by name only if it has a row here. Roadblocks fit the same
// table because their builders also take just a root.
const Kind kKinds[] = {{"Prop_fence", Fence},     {"Prop_crate", Crate},     {"Prop_barrel", Barrel},
                       {"Prop_fuelbarrel", FuelBarrel}, {"Prop_cactus", Cactus}, {"Prop_hydrant", Hydrant},
                       {"Prop_lamppost", LampPost}, {"Prop_cone", Cone},
                       {"Roadblock_fences", FenceBlock}, {"Roadblock_barrels", BarrelBlock},
                       {"Roadblock_cones", ConeBlock}};

// The constant exists for its initialiser, which registers the whole table during static
// initialisation, with no call needed from elsewhere.
const bool kRegistered = [] {
    for (const Kind& k : kKinds) Templates::Register(k.name, k.build);
    return true;
}();

}  // namespace
