// "Drone": the player's helper drone, built from primitives: a dark body with four arms and
// their spinning rotors, a small gun under the nose and a red light that shows while it has
// a target. It has no collider of its own, so it never blocks the cars' rays or the shots.
#include "engine/core/templates.h"
#include "engine/render/model_part.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "opponents/DroneCtrl.h"
#include "opponents/HelicopterRotor.h"
#include "weapons/GunControl2.h"

using namespace eng;

namespace {

const Color kShell{0.16f, 0.17f, 0.2f}, kArm{0.3f, 0.31f, 0.34f}, kBlade{0.08f, 0.08f, 0.09f}, kLamp{1, 0.15f, 0.1f};

void BuildDrone(GameObject* root) {
    root->setLayer(2);  // what ray casts ignore
    GameObject* body = ModelPart(root, "body", {}, primitives::BevelledBox({0.7f, 0.25f, 0.9f}, 0.08f), kShell);
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? 0.6f : -0.6f, z = i < 2 ? 0.6f : -0.6f;
        GameObject* arm = ModelPart(body, "arm", {x / 2, 0.05f, z / 2}, primitives::Box({0.1f, 0.06f, 0.85f}), kArm);
        arm->transform()->setLocalEulerAngles({0, x * z > 0 ? 45.0f : -45.0f, 0});
        GameObject* rotor = ModelPart(body, "rotor", {x, 0.14f, z});
        rotor->AddComponent<HelicopterRotor>()->speed = i % 2 ? 2200.0f : -2200.0f;
        ModelPart(rotor, "blade", {}, primitives::Box({0.7f, 0.02f, 0.08f}), kBlade);
    }
    GameObject* gun = ModelPart(body, "gun", {0, -0.18f, 0.35f}, primitives::Cylinder(0.04f, 0.4f, 8), kBlade);
    gun->transform()->setLocalEulerAngles({90, 0, 0});
    GameObject* lamp = ModelPart(body, "light", {0, 0.16f, 0.3f}, primitives::Sphere(0.08f, 8, 6), kLamp, Shading::Unlit);
    auto* drone = root->AddComponent<DroneCtrl>();
    drone->droneValo = Handle<Renderer>(lamp->GetComponent<MeshRenderer>());
    // It shoots what the player's guns shoot, and only solid things blow it up.
    drone->mask = LayerMask::Bit(GunControl2::NPCLayer);
    drone->collisionMask = LayerMask::Everything & ~LayerMask::Bit(2);
}

const bool kRegistered = [] {
    Templates::Register("Drone", BuildDrone);
    return true;
}();

}  // namespace
