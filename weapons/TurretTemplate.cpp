// "TurretSite": a gun tower with its power generator a few metres off. The tower's head turns
// on a cog over its pole, its lamp shows green while powered, and a loading light grows at
// the back of the head before each shot. The generator is a breakable box on the gun's target
// layer: shoot it and the tower powers down for good. A laser pointer runs along the barrel
// while the police are out.
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/model_part.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/car_links.h"
#include "engine/render/line_renderer.h"
#include "weapons/GunControl2.h"
#include "weapons/Laserpoint.h"
#include "weapons/TowerDefense.h"

using namespace eng;

namespace {

const Color kConcrete{0.62f, 0.58f, 0.52f}, kSteel{0.3f, 0.32f, 0.35f}, kHazard{0.95f, 0.75f, 0.1f},
    kLoad{1.0f, 0.35f, 0.1f};

BoxCollider* Collider(GameObject* go, Vector3 size, Vector3 center = {}) {
    auto* box = carlinks::AddByName<BoxCollider>(go, "BoxCollider");
    box->setSize(size);
    box->setCenter(center);
    return box;
}

GameObject* Generator(GameObject* site) {
    GameObject* gen = ModelPart(site, "generator", {5, 0.7f, 0}, primitives::BevelledBox({1.8f, 1.4f, 1.2f}, 0.08f), kHazard);
    gen->setTag("Obstacle");
    ModelPart(gen, "exhaust", {0.5f, 0.9f, 0}, primitives::Cylinder(0.12f, 0.5f, 8), kSteel);
    Collider(gen, {1.8f, 1.4f, 1.2f});
    auto* hp = gen->AddComponent<Hitpoints>();
    hp->hp = hp->initHp = 6;
    hp->gotShotRate = 0.05f;
    GameObject* target = ModelPart(gen, "gunTarget", {});
    target->setLayer(GunControl2::NPCLayer);
    Collider(target, {2.2f, 1.8f, 1.6f})->setIsTrigger(true);
    return gen;
}

void Build(GameObject* site) {
    GameObject* pole = ModelPart(site, "pole", {0, 1.5f, 0}, primitives::Cylinder(0.45f, 3, 10), kConcrete);
    Collider(pole, {0.9f, 3, 0.9f});
    GameObject* cog = ModelPart(site, "cog", {0, 3.05f, 0}, primitives::Cylinder(0.7f, 0.15f, 12), kSteel);
    ModelPart(cog, "tooth", {0.7f, 0, 0}, primitives::Box({0.2f, 0.15f, 0.2f}), kSteel);
    GameObject* head = ModelPart(site, "turret", {0, 3.5f, 0}, primitives::BevelledBox({1.0f, 0.6f, 1.2f}, 0.06f), kSteel);
    ModelPart(head, "barrel", {0, 0.05f, 1.1f}, primitives::Cylinder(0.09f, 1.2f, 10), kSteel)
        ->transform()->setLocalEulerAngles({90, 0, 0});
    GameObject* tip = ModelPart(head, "gunTip", {0, 0.05f, 1.75f});
    GameObject* lamp = ModelPart(head, "lamp", {0, 0.4f, -0.2f}, primitives::Sphere(0.12f, 8, 6), {1, 1, 1}, Shading::Unlit);
    GameObject* load = ModelPart(head, "loadingLight", {0, 0.1f, -0.7f}, primitives::Sphere(0.1f, 8, 6), kLoad, Shading::Unlit);
    load->transform()->setLocalScale(Vector3::zero());

    // A red pointer along the barrel once the police are out.
    auto* line = tip->AddComponent<LineRenderer>();
    line->setPositionCount(2);
    line->SetWidth(0.05f, 0.05f);
    line->startColor = line->endColor = {1, 0.1f, 0.1f, 0.8f};
    line->setSharedMaterial(Materials::OfColor({1, 1, 1}, Shading::Unlit));
    line->setEnabled(false);
    auto* pointer = tip->AddComponent<Laserpoint>();
    pointer->alertMode = Laserpoint::AlertMode::cops;
    pointer->lineRenderer = line;
    pointer->distance = 34;

    auto* tower = head->AddComponent<TowerDefense>();
    tower->alertMode = TowerDefense::AlertMode::cops;
    tower->myPowerGenerator = Generator(site);
    tower->powerDownPrefab = TemplateRef("FxElectroShock");
    tower->myBullet = TemplateRef("VehicleBullet0");
    tower->gunTip = tip->transform();
    tower->loadingLight = load->transform();
    tower->myLamp = lamp->GetComponent<MeshRenderer>();
    tower->cog = cog->transform();
}

const bool kRegistered = [] {
    Templates::Register("TurretSite", Build);
    return true;
}();

}  // namespace
