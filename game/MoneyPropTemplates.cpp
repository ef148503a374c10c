// Props full of money, made in code: "Prop_stall", a market stall the car drives through to
// burst it into coins; "Prop_cashmachine", a cash machine that a ram sets sparking and then
// blows open; and "CashBurst", the burst of coins it leaves, which brings the police.
#include <memory>

#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "game/DriveThroughBonus.h"
#include "game/MoneyExplosion.h"
#include "presentation/Pushable.h"
#include "vehicles/car_links.h"
#include "weapons/Explodable.h"

using namespace eng;

namespace {

const Color kAwning{0.92f, 0.9f, 0.82f}, kPole{0.45f, 0.3f, 0.17f}, kCounter{0.6f, 0.42f, 0.25f},
    kCloth{0.2f, 0.55f, 0.3f}, kSteel{0.55f, 0.57f, 0.6f}, kScreen{0.15f, 0.35f, 0.55f}, kBanknote{0.45f, 0.7f, 0.4f};

// Adds a child with its own mesh and a single colour. The position is set after parenting, so `at`
// is measured from the parent. Parts get no collider; touching is left to the box on the root.
void Part(GameObject* parent, MeshPtr mesh, Color c, Vector3 at, Shading shading = Shading::Lit) {
    GameObject* go = GameObject::Create("part");
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(at);
    go->AddComponent<MeshFilter>()->setMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor(c, shading));
}

BoxCollider* Collider(GameObject* root, Vector3 size, bool trigger) {
    auto* box = carlinks::AddByName<BoxCollider>(root, "BoxCollider");
    if (!box) return nullptr;
    box->setSize(size);
    box->setCenter({0, size.y * 0.5f, 0});
    box->setIsTrigger(trigger);
    return box;
}

// The awning is the root's own mesh, so the stall knows when it is in view and pulses it.
void Stall(GameObject* root) {
    constexpr float kTop = 2.5f;
    auto awningMesh = std::make_shared<Mesh>("awning");
    // The height is baked into the mesh because the root itself stays at ground level; 0.12 thick
    // around 2.5, the awning spans 2.44 to 2.56.
    awningMesh->Append(*primitives::Box({3.2f, 0.12f, 2.6f}), Matrix4x4::TRS({0, kTop, 0}, Quaternion::identity(), {1, 1, 1}));
    root->AddComponent<MeshFilter>()->setMesh(awningMesh);
    auto* awning = root->AddComponent<MeshRenderer>();
    awning->setSharedMaterial(Materials::OfColor(kAwning));
    for (float x : {-1.45f, 1.45f})
        for (float z : {-1.15f, 1.15f}) Part(root, primitives::Box({0.1f, 2.4f, 0.1f}), kPole, {x, 1.2f, z});
    Part(root, primitives::Box({2.8f, 0.9f, 0.8f}), kCounter, {0, 0.45f, 0.7f});
    // The cloth spans 0.88 to 0.96, so it covers the counter's top edge at 0.9. The banknotes
    // start at about 0.95, slightly sunk into it, which leaves no gap.
    Part(root, primitives::Box({2.9f, 0.08f, 0.9f}), kCloth, {0, 0.92f, 0.7f});
    Part(root, primitives::Box({0.4f, 0.3f, 0.3f}), kBanknote, {-0.6f, 1.1f, 0.7f});
    Part(root, primitives::Box({0.5f, 0.25f, 0.3f}), kBanknote, {0.5f, 1.08f, 0.7f});
    Collider(root, {3.2f, 2.6f, 2.6f}, true);
    if (auto* rb = carlinks::AddByName<Rigidbody>(root, "Rigidbody")) {
        rb->setMass(80);
        // Kinematic, because the stall's only collider is a trigger and would not hold it up
        // against gravity.
        rb->setIsKinematic(true);
    }
    auto* bonus = root->AddComponent<DriveThroughBonus>();
    bonus->value = 6;
    bonus->exploPrefab = TemplateRef("FxWoodDebrisSmall");
    bonus->highlightTargets.emplace_back(awning);
}

// Unlike the stall this is solid: its box is no trigger and its body is not kinematic, so a hit
// can move it.
void CashMachine(GameObject* root) {
    root->setTag(Name("Obstacle"));
    Part(root, primitives::Box({0.9f, 1.8f, 0.7f}), kSteel, {0, 0.9f, 0});
    // The case's front is at z 0.35, while the screen reaches 0.385. Standing proud keeps the two
    // faces from sharing a plane and flickering.
    Part(root, primitives::Box({0.6f, 0.4f, 0.05f}), kScreen, {0, 1.35f, 0.36f}, Shading::Unlit);
    Part(root, primitives::Box({0.5f, 0.06f, 0.06f}), kBanknote, {0, 1.0f, 0.36f});
    Collider(root, {0.9f, 1.8f, 0.7f}, false);
    if (auto* rb = carlinks::AddByName<Rigidbody>(root, "Rigidbody")) rb->setMass(250);
    root->AddComponent<Pushable>();
    auto* e = root->AddComponent<Explodable>();
    e->warningPrefab = TemplateRef("FxElectroShock");
    // Refers by name to the template registered below, so the two strings must change together.
    e->explosionPrefab = TemplateRef("CashBurst");
}

void CashBurst(GameObject* root) {
    auto* burst = root->AddComponent<MoneyExplosion>();
    burst->value = 10;
    // Parented to the burst, so the dust is switched off with it. Without the template the burst
    // simply has no dust.
    if (GameObject* original = Templates::Get("FxDustySmall"))
        Instantiate(original, root->transform()->position(), original->transform()->rotation(), root->transform());
}

// Initialising this constant is what runs the registrations; the value itself only gives the
// lambda something to return.
const bool kRegistered = [] {
    Templates::Register("Prop_stall", Stall);
    Templates::Register("Prop_cashmachine", CashMachine);
    Templates::Register("CashBurst", CashBurst);
    return true;
}();

}  // namespace
