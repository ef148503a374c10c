/*
 * Arms cars other than the player's own. ArmPoliceCar tags the car, adds a trigger box on the
 * player's gun layer and mounts a gun; ArmHelperCar mounts the same gun, marks it as a helper and
 * sets its mask to that layer, the one the police trigger boxes are on. Both rely on MountGun,
 * which hangs the gun on the car's gunRoot.
 */
#include "weapons/PoliceArms.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "vehicles/car_links.h"
#include "weapons/GunControl.h"
#include "weapons/GunControl2.h"

using namespace eng;

namespace weapons {

namespace {

// A short gun on the roof mount, shown only while the car may shoot.
GunControl* MountGun(GameObject* root) {
    Transform* mount = root->transform()->Find("gunRoot");
    // A car without the mount stays unarmed; ArmHelperCar checks for this null before it touches
    // the gun.
    if (!mount) return nullptr;
    GameObject* barrel = GameObject::Create("policeGun");
    barrel->transform()->SetParent(mount, false);
    barrel->transform()->setLocalPosition({0, 0.12f, 0.3f});
    barrel->transform()->setLocalEulerAngles({90, 0, 0});
    barrel->AddComponent<MeshFilter>()->setMesh(primitives::Cylinder(0.05f, 0.6f, 8));
    auto* mesh = barrel->AddComponent<MeshRenderer>();
    // Made once, on the first call, and shared by the guns mounted later.
    static const MaterialPtr steel = Materials::OfColor({0.25f, 0.26f, 0.28f});
    mesh->setSharedMaterial(steel);
    mesh->setEnabled(false);
    auto* gun = mount->gameObject()->AddComponent<GunControl>();
    gun->shooterMeshes = {Handle<Renderer>(mesh)};
    gun->canOverheat = true;
    gun->fireRate = 0.25f;
    auto* audio = mount->gameObject()->AddComponent<AudioSource>();
    audio->spatialBlend = 1;
    gun->shotAudio = audio;
    gun->shotSFX = AudioClip::Find("police_gun");
    return gun;
}

}  // namespace

void ArmPoliceCar(GameObject* root) {
    root->setTag("Enemy");
    // The target is a trigger a little larger than the body, so that it moves nothing and
    // the turret finds the car from any side.
    GameObject* target = GameObject::Create("gunTarget");
    target->transform()->SetParent(root->transform(), false);
    target->setLayer(GunControl2::NPCLayer);
    auto* box = carlinks::AddByName<BoxCollider>(target, "BoxCollider");
    if (box) {
        box->setIsTrigger(true);
        // The box copies the hull's centre and grows by 0.4 per axis, 0.2 on each side: a width of
        // 2 becomes 2.4. Without a hull box it keeps its default shape.
        if (const auto* hull = root->GetComponent<BoxCollider>()) {
            box->setCenter(hull->center());
            box->setSize(hull->size() + Vector3::one() * 0.4f);
        }
    }
    MountGun(root);
}

void ArmHelperCar(GameObject* root) {
    if (GunControl* gun = MountGun(root)) {
        gun->helper = true;
        gun->mask = LayerMask::Bit(GunControl2::NPCLayer);
    }
}

}  // namespace weapons
