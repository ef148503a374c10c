// The police helicopter, built from primitives: a dark blue body with its glass, a tail
// boom with its small rotor, skids, a main rotor that spins, a searchlight under the nose
// and a gun under the body; a target for the player's gun that routes hits to it. Also its
// missile, a dark rocket that bursts on the player's car or the ground.
#include "engine/core/register.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/model_part.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "opponents/Helicopter.h"
#include "opponents/HelicopterRotor.h"
#include "vehicles/car_links.h"
#include "weapons/GunControl.h"
#include "weapons/GunControl2.h"
#include "weapons/Missile.h"
#include "weapons/Osuma.h"

using namespace eng;

REGISTER_COMPONENT(HelicopterRotor) {
    t.field("speed", &HelicopterRotor::speed).field("sideways", &HelicopterRotor::sideways);
}

namespace {

const Color kBody{0.1f, 0.16f, 0.35f}, kWhite{0.92f, 0.93f, 0.95f}, kGlass{0.12f, 0.16f, 0.22f},
    kDark{0.08f, 0.08f, 0.09f}, kLight{1.0f, 0.95f, 0.7f};

// The root carries the physics body, the trigger box and the scripts, while the visible parts hang
// under "body", which is handed to the Helicopter as myMesh. Turning or tilting that one transform
// therefore carries the glass, tail, rotors, lamp and gun along. Forward is +z: the glass sits at
// 1.7 and the tail at -4.1.
void BuildHelicopter(GameObject* root) {
    root->setTag("Enemy");
    root->setLayer(GunControl2::NPCLayer);
    auto* rb = root->AddComponent<Rigidbody>();
    // A kinematic body is not moved by forces or contacts, so the helicopter goes where its
    // transform is put.
    rb->setIsKinematic(true);
    rb->setUseGravity(false);
    if (auto* box = carlinks::AddByName<BoxCollider>(root, "BoxCollider")) {
        box->setIsTrigger(true);
        // The box is 9 long and centred at z -1.5, so it reaches from -6 to 3 and takes in the
        // cabin and nearly all of the tail. As a trigger it reports overlaps without pushing
        // anything.
        box->setSize({2.6f, 2.6f, 9});
        box->setCenter({0, 0, -1.5f});
    }
    GameObject* body = ModelPart(root, "body", {}, primitives::BevelledBox({2.2f, 2.0f, 4.2f}, 0.5f), kBody);
    ModelPart(body, "stripe", {0, -0.3f, 0}, primitives::Box({2.25f, 0.25f, 3.6f}), kWhite);
    ModelPart(body, "glass", {0, 0.25f, 1.7f}, primitives::BevelledBox({1.9f, 1.2f, 1.2f}, 0.3f), kGlass);
    ModelPart(body, "tail", {0, 0.35f, -4.1f}, primitives::Box({0.4f, 0.45f, 4.4f}), kBody);
    ModelPart(body, "fin", {0, 1.0f, -6.1f}, primitives::Box({0.15f, 1.3f, 0.7f}), kWhite);
    for (float x : {-0.9f, 0.9f}) ModelPart(body, x < 0 ? "skidL" : "skidR", {x, -1.35f, 0.2f}, primitives::Box({0.12f, 0.12f, 3.6f}), kDark);
    GameObject* mast = ModelPart(body, "mast", {0, 1.2f, 0.2f}, primitives::Cylinder(0.15f, 0.45f, 8), kDark);
    // The rotor has no mesh of its own: it is a pivot, and the two crossed bars below are its
    // children, so one spinning component turns both.
    GameObject* rotor = ModelPart(mast, "rotor", {0, 0.3f, 0}, nullptr, kDark);
    rotor->AddComponent<HelicopterRotor>();
    ModelPart(rotor, "bladeA", {}, primitives::Box({0.3f, 0.06f, 10}), kDark);
    ModelPart(rotor, "bladeB", {}, primitives::Box({10, 0.06f, 0.3f}), kDark);
    GameObject* tailRotor = ModelPart(body, "tailRotor", {0.3f, 1.0f, -6.1f}, nullptr, kDark);
    // The tail blades are thin along x, so they must spin about the right axis to sweep in their
    // own plane.
    tailRotor->AddComponent<HelicopterRotor>()->sideways = true;
    ModelPart(tailRotor, "blades", {}, primitives::Box({0.05f, 1.6f, 0.2f}), kDark);

    GameObject* lamp = ModelPart(body, "searchlight", {0, -1.0f, 2.1f}, primitives::Cylinder(0.25f, 0.3f, 10), kLight,
                            Shading::Unlit);
    lamp->transform()->setLocalEulerAngles({60, 0, 0});

    GameObject* mount = ModelPart(body, "gun", {0, -1.1f, 1.2f}, primitives::Cylinder(0.12f, 0.2f, 8), kDark);
    GameObject* barrel = ModelPart(mount, "barrel", {0, 0, 0.4f}, primitives::Cylinder(0.05f, 0.8f, 8), kDark);
    // The cylinder stands along y, so a quarter turn about x lays it along z. At 0.8 long and
    // centred at z 0.4, it then reaches from the mount's centre to 0.8 in front.
    barrel->transform()->setLocalEulerAngles({90, 0, 0});
    auto* gun = mount->AddComponent<GunControl>();
    gun->helicopter = true;
    gun->shooterMeshes = {Handle<Renderer>(barrel->GetComponent<MeshRenderer>())};

    auto* heli = root->AddComponent<Helicopter>();
    heli->gunCtrl = Handle<GunControl>(gun);
    heli->myMesh = Handle<Transform>(body->transform());
    heli->headLight = Handle<Renderer>(lamp->GetComponent<MeshRenderer>());
    // This name must match the one BuildMissile is registered under at the end of the file.
    heli->missile = TemplateRef("HelicopterMissile");
    root->AddComponent<Osuma>()->myModule = Osuma::DamageModule::Helicopter;
}

// Unlike the helicopter, the missile has a body that physics moves, and its box is not made a
// trigger. The box is 1.2 long in z to match the shell once that is laid down, and the tip sits at
// 0.6, the shell's front end.
void BuildMissile(GameObject* root) {
    auto* rb = root->AddComponent<Rigidbody>();
    rb->setMass(20);
    if (auto* box = carlinks::AddByName<BoxCollider>(root, "BoxCollider")) box->setSize({0.3f, 0.3f, 1.2f});
    GameObject* shell = ModelPart(root, "shell", {}, primitives::Cylinder(0.14f, 1.2f, 10), kDark);
    shell->transform()->setLocalEulerAngles({90, 0, 0});
    ModelPart(root, "tip", {0, 0, 0.6f}, primitives::Sphere(0.14f, 10, 6), {0.8f, 0.1f, 0.1f});
    auto* m = root->AddComponent<Missile>();
    m->rb = Handle<Rigidbody>(rb);
    m->deathPrefab = TemplateRef("EnemyDamage0");
}

// The constant exists so that its initialiser runs at program start and registers both builders.
const bool kRegistered = [] {
    Templates::Register("Helicopter", BuildHelicopter);
    Templates::Register("HelicopterMissile", BuildMissile);
    return true;
}();

}  // namespace
