/*
 * Builds the scenery templates from primitive meshes and colliders, one build function for each
 * template, each filling in the root object it is handed. The five tree kinds share treeBase,
 * which ties the trunk, crown and leaf particles to a TreeCollision on the root; each kind then
 * hangs its own shapes on the crown. A static initialiser at the end registers the build functions
 * by name. TreeTemplate reads the same table as that registration, so a name it returns is one
 * that was registered.
 */
#include "presentation/DecorModels.h"

#include <array>

#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "presentation/DecorParts.h"
#include "presentation/MovingProps.h"
#include "presentation/Rotation.h"
#include "presentation/Shake.h"
#include "presentation/Trees.h"

using namespace eng;

namespace decor {

namespace {

const Color kBark{0.42f, 0.3f, 0.2f}, kCactusGreen{0.36f, 0.56f, 0.24f}, kPalmGreen{0.3f, 0.55f, 0.2f},
    kFirGreen{0.16f, 0.36f, 0.22f}, kPineGreen{0.22f, 0.42f, 0.2f}, kLeafGreen{0.33f, 0.58f, 0.22f},
    kWeatheredWood{0.5f, 0.4f, 0.3f}, kGalvanised{0.6f, 0.62f, 0.63f}, kWater{0.25f, 0.55f, 0.7f}, kStone{0.6f, 0.6f, 0.58f},
    kEarth{0.5f, 0.38f, 0.26f}, kWire{0.1f, 0.1f, 0.1f};

// The parts every tree shares: the trunk that tilts, the crown (branches) that shakes, the
// falling leaves, a solid trunk to crash into and the zone round it that notices cars.
struct Tree {
    GameObject* trunk;
    GameObject* crown;
};

// The crown is a child of the trunk, placed at its top, so a tilting trunk carries branches and
// leaves with it. Shapes added to the crown are therefore measured from the trunk's top and not
// from the ground.
Tree treeBase(GameObject* root, float trunkHeight, float trunkRadius, Color bark, Color leaves) {
    Tree t{node(root, "Trunk", {}), nullptr};
    // Mesh and box are both raised by half the height, which puts the trunk's foot on the node's
    // origin. That origin is the point the trunk turns about, so it tilts from the ground and not
    // from its middle.
    shape(t.trunk, primitives::Cylinder(trunkRadius, trunkHeight, 8), bark, {0, trunkHeight * 0.5f, 0});
    solid(t.trunk, {trunkRadius * 2, trunkHeight, trunkRadius * 2}, {0, trunkHeight * 0.5f, 0});
    auto* tilt = t.trunk->AddComponent<Heilunta>();
    t.crown = node(t.trunk, "Branches", {0, trunkHeight, 0});
    auto* shake = t.crown->AddComponent<Shake>();
    shake->amplitude = shake->initAmplitude = 0.15f;
    GameObject* fall = node(t.crown, "Leaves", {});
    auto* p = fall->AddComponent<ParticleSystem>();
    // Nothing here emits by itself: no looping, no start on awake and no steady rate. The 14
    // leaves come as one burst when the system is played.
    p->loop = false;
    p->playOnAwake = false;
    p->rateOverTime = 0;
    p->burstCount = 14;
    p->startColor = p->endColor = leaves;
    p->startSize = 0.18f;
    p->startLifetime = 1.4f;
    p->startSpeed = 1.5f;
    p->gravityModifier = 0.3f;
    p->shape = ParticleShape::Sphere;
    p->shapeRadius = 1.2f;
    p->setSharedMaterial(Materials::OfColor(leaves));
    // The zone reaches 2.2 beyond the trunk's surface, so the cactus with radius 0.3 gets a zone
    // of 2.5. It sits on the root, so it stays in place while the trunk tilts.
    auto* zone = root->AddComponent<SphereCollider>();
    zone->setIsTrigger(true);
    zone->setRadius(trunkRadius + 2.2f);
    zone->setCenter({0, 1, 0});
    auto* tree = root->AddComponent<TreeCollision>();
    tree->trunk = Handle<Heilunta>(tilt);
    tree->branches = Handle<Shake>(shake);
    tree->particles = Handle<ParticleSystem>(p);
    return t;
}

void Cactus(GameObject* root) {
    Tree t = treeBase(root, 3.2f, 0.3f, kCactusGreen, kCactusGreen);
    for (float side : {-1.0f, 1.0f}) {
        // The crown's origin is 3.2 above the ground, so -1.4 puts the arms at 1.8.
        GameObject* arm = node(t.crown, "Arm", {side * 0.55f, -1.4f, 0});
        shape(arm, primitives::Cylinder(0.2f, 0.6f, 8), kCactusGreen, {0, 0, 0}, {0, 0, 90});
        shape(arm, primitives::Cylinder(0.2f, 1.2f, 8), kCactusGreen, {side * 0.3f, 0.5f, 0});
    }
    // The ball has the trunk's own radius and is centred on its top, which rounds off the flat
    // end.
    shape(t.crown, primitives::Sphere(0.3f, 8, 5), kCactusGreen, {0, 0, 0});
}

void Palm(GameObject* root) {
    Tree t = treeBase(root, 7.5f, 0.22f, kBark, kPalmGreen);
    // Six fronds stand 60 degrees apart. Each is first made at the crown's centre with its droop
    // and heading, then moved by an offset turned through the same heading, so that it points
    // outward. For i = 3 the heading is 180 and the offset's z of 1.4 becomes -1.4.
    for (int i = 0; i < 6; ++i)
        shape(t.crown, primitives::Box({0.5f, 0.06f, 3.2f}), kPalmGreen, {0, 0, 0}, {25, i * 60.0f, 0})
            ->transform()
            ->setLocalPosition(Quaternion::Euler(0, i * 60.0f, 0) * Vector3{0, -0.3f, 1.4f});
}

void Conifer(GameObject* root, float height, Color needles) {
    Tree t = treeBase(root, height * 0.35f, 0.25f, kBark, needles);
    for (int i = 0; i < 3; ++i) {
        const float r = 2.2f - i * 0.6f;
        shape(t.crown, primitives::Cylinder(r, height * 0.22f, 8), needles, {0, height * (0.1f + i * 0.2f), 0});
    }
}

void Fir(GameObject* root) { Conifer(root, 11, kFirGreen); }
void Pine(GameObject* root) { Conifer(root, 9, kPineGreen); }

void Broadleaf(GameObject* root) {
    Tree t = treeBase(root, 3.5f, 0.3f, kBark, kLeafGreen);
    // The centre is at 3.5 + 1.6 = 5.1, so with radius 2.4 the ball reaches down to 2.7 and
    // swallows the trunk's top.
    shape(t.crown, primitives::Sphere(2.4f, 10, 7), kLeafGreen, {0, 1.6f, 0});
    shape(t.crown, primitives::Sphere(1.6f, 8, 6), kLeafGreen, {1.2f, 0.8f, 0.6f});
}

// A water trough with a small grid that ripples from one corner.
void Trough(GameObject* root, Vector3 at) {
    GameObject* trough = node(root, "Trough", at);
    shape(trough, primitives::Box({3.2f, 0.7f, 1.4f}), kWeatheredWood, {0, 0.35f, 0});
    solid(trough, {3.2f, 0.7f, 1.4f}, {0, 0.35f, 0});
    // waterGrid starts at its corner, so the node is moved back by half the grid, 2.8 / 2 and 1.1
    // / 2, to centre the water in the trough.
    GameObject* water = node(trough, "Water", {-1.4f, 0.68f, -0.55f});
    water->AddComponent<MeshFilter>()->setMesh(waterGrid("trough_water", 2.8f, 1.1f));
    water->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor(kWater));
    auto* ripple = water->AddComponent<waves>();
    ripple->amp1 = 0.03f;
    ripple->waveLength1 = 0.6f;
    ripple->freq1 = 0.8f;
}

void WindPumpModel(GameObject* root) {
    constexpr float kHeight = 9;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            shape(root, primitives::Box({0.14f, kHeight, 0.14f}), kGalvanised, {sx * 0.6f, kHeight * 0.5f, sz * 0.6f},
                  {sz * 4.0f, 0, -sx * 4.0f});
    // One box covers all four legs, so nothing solid can pass between them.
    solid(root, {1.6f, kHeight, 1.6f}, {0, kHeight * 0.5f, 0});
    GameObject* head = node(root, "Head", {0, kHeight + 0.3f, 0});
    shape(head, primitives::Box({0.4f, 0.4f, 0.9f}), kGalvanised, {0, 0, 0});
    shape(head, primitives::Box({0.06f, 1.2f, 2.2f}), kWeatheredWood, {0, 0.2f, -1.5f});   // the tail vane
    GameObject* wheel = node(head, "Wheel", {0, 0, 0.6f});
    // Each blade's offset is turned by the blade's own angle, so the blade lies along its radius.
    // At i = 3 the angle is 90 and the blade sits at x = -1.1.
    for (int i = 0; i < 12; ++i)
        shape(wheel, primitives::Box({0.28f, 1.6f, 0.04f}), kGalvanised, Quaternion::Euler(0, 0, i * 30.0f) * Vector3{0, 1.1f, 0},
              {0, 10, i * 30.0f});
    auto* spin = wheel->AddComponent<RotateConstantly>();
    // The blades are spread round Z, so the spin has to be about Z too, or the wheel would tumble.
    spin->y = false;
    spin->z = true;
    spin->spinniZ = 90;
    Trough(root, {2.6f, 0, 0});
}

void WaterTowerModel(GameObject* root) {
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) shape(root, primitives::Box({0.3f, 10, 0.3f}), kWeatheredWood, {sx * 2, 5, sz * 2});
    shape(root, primitives::Cylinder(3, 4.2f, 16), kWeatheredWood, {0, 12.4f, 0});
    // Half the disc's thickness is taken off so that its upper face lies exactly at kTowerRim.
    shape(root, primitives::Cylinder(3.2f, 0.2f, 16), kBark, {0, kTowerRim - 0.1f, 0});
    solid(root, {4.6f, kTowerRim, 4.6f}, {0, kTowerRim * 0.5f, 0});
}

void WirePoleModel(GameObject* root) {
    // The pole's first direct children are its wire spots, in order; the model comes after.
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        // The cross arm's upper face is at 7.27, so a spot at 7.3 just clears it.
        GameObject* spot = node(root, "Spot", {x, kWireHeight + 0.1f, 0});
        auto* wire = spot->AddComponent<LineRenderer>();
        wire->SetWidth(0.04f, 0.04f);
        wire->startColor = wire->endColor = kWire;
        wire->setSharedMaterial(Materials::OfColor(kWire, Shading::Unlit));
        wire->shadowCastingMode = ShadowCastingMode::Off;
    }
    GameObject* model = node(root, "Model", {});
    shape(model, primitives::Cylinder(0.14f, kWireHeight + 0.6f, 8), kWeatheredWood, {0, (kWireHeight + 0.6f) * 0.5f, 0});
    shape(model, primitives::Box({2.4f, 0.14f, 0.14f}), kWeatheredWood, {0, kWireHeight, 0});
    // The collider is a component of the root and adds no child, so it leaves the order of the
    // spots alone.
    solid(root, {0.3f, kWireHeight, 0.3f}, {0, kWireHeight * 0.5f, 0});
    root->AddComponent<WiredPole>();
}

void WireSagModel(GameObject* root) {
    // The x positions and their order match the pole's, so each spot pairs with the same wire
    // there. The height is 7.2 + 0.1 - 0.7 = 6.6.
    for (float x : {-1.0f, 0.0f, 1.0f}) node(root, "Spot", {x, kWireHeight + 0.1f - kWireSagDepth, 0});
    root->AddComponent<WiredPole>();
}

// The mound runs from z = -2.25 to -0.15, leaving the root's origin free. A gravestone built at
// the same point is only 0.09 deep to each side and does not touch it.
void GraveModel(GameObject* root) { shape(root, primitives::Box({1, 0.25f, 2.1f}), kEarth, {0, 0.12f, -1.2f}); }

void GravestoneModel(GameObject* root) {
    shape(root, primitives::BevelledBox({0.8f, 1.1f, 0.18f}, 0.08f), kStone, {0, 0.55f, 0});
}

struct Kind {
    const char* kind;
    const char* name;
    void (*build)(GameObject*);
};
const Kind kTrees[] = {{"cactus", "Tree_cactus", Cactus}, {"palm", "Tree_palm", Palm}, {"fir", "Tree_fir", Fir},
                       {"pine", "Tree_pine", Pine}, {"broadleaf", "Tree_broadleaf", Broadleaf}};

// The lambda runs during static initialisation, and the bool exists only to make that happen.
// Templates must therefore accept registrations before main starts.
const bool kRegistered = [] {
    for (const Kind& k : kTrees) Templates::Register(k.name, k.build);
    Templates::Register(kWindPump, WindPumpModel);
    Templates::Register(kWaterTower, WaterTowerModel);
    Templates::Register(kWirePole, WirePoleModel);
    Templates::Register(kWireSag, WireSagModel);
    Templates::Register(kGrave, GraveModel);
    Templates::Register(kGravestone, GravestoneModel);
    return true;
}();

}  // namespace

// The match is exact, case included: "fir" gives "Tree_fir", but "Fir" gives an empty name, which
// the caller has to check for.
std::string TreeTemplate(const std::string& kind) {
    for (const Kind& k : kTrees)
        if (kind == k.kind) return k.name;
    return {};
}

}  // namespace decor
