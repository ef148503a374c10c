/*
 * Builds a gun turret from primitive meshes and wires it to the gun component. BuildGunModel makes
 * the head, Barrels adds the parts for the weapon index and returns the muzzle distance, and Part
 * creates each mesh object and collects its renderer. MountPlayerGun puts a muzzle object at that
 * distance, then adds GunControl2 to the car's gunRoot and hands it the renderers, the bullet
 * start, the weapon index and the sounds.
 */
#include "weapons/PlayerGun.h"

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "weapons/BarrelSpin.h"
#include "weapons/GunControl2.h"

using namespace eng;

namespace weapons {

namespace {

const Color kGunMetal{0.2f, 0.21f, 0.23f}, kBarrelSteel{0.45f, 0.47f, 0.5f}, kOlive{0.33f, 0.38f, 0.22f},
    kBrass{0.8f, 0.62f, 0.25f}, kLaserRed{1.0f, 0.15f, 0.1f};

// Position and angles are local to `parent`. A renderer is recorded only when `shown` is given; a
// part left out of that list would not reach the gun's shooterMeshes.
GameObject* Part(Transform* parent, const char* name, MeshPtr mesh, Color c, Vector3 at, Vector3 euler = {},
                 std::vector<Handle<Renderer>>* shown = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->setLocalPosition(at);
    go->transform()->setLocalEulerAngles(euler);
    go->AddComponent<MeshFilter>()->setMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->setSharedMaterial(Materials::OfColor(c));
    if (shown) shown->emplace_back(r);
    return go;
}

// A barrel along +Z (cylinders stand along Y, so they are laid down).
GameObject* Barrel(Transform* parent, const char* name, float radius, float length, Color c, Vector3 at,
                   std::vector<Handle<Renderer>>& shown) {
    // The mesh is centred on its origin, so it moves forward by half its length and `at` marks the
    // rear end: a length of 1 placed at z 0.2 spans 0.2 to 1.2.
    return Part(parent, name, primitives::Cylinder(radius, length, 10), c, at + Vector3{0, 0, length / 2}, {90, 0, 0},
                &shown);
}

// The barrel of each kind of weapon; returns the muzzle's distance ahead of the turret.
float Barrels(Transform* head, int weapon, std::vector<Handle<Renderer>>& shown) {
    switch (weapon) {
        case 1: case 7: {  // shotguns: two barrels side by side
            // Weapon 1 returns 1.2 and weapon 7 returns 0.8, the front end of the barrels in both
            // cases.
            const float len = weapon == 1 ? 1.0f : 0.6f;
            Barrel(head, "barrelL", 0.06f, len, kBarrelSteel, {-0.07f, 0, 0.2f}, shown);
            Barrel(head, "barrelR", 0.06f, len, kBarrelSteel, {0.07f, 0, 0.2f}, shown);
            return 0.2f + len;
        }
        case 2: {  // minigun: six barrels round a spinning hub
            // MountPlayerGun looks this part up by the name "spinner", so the two must match. The
            // barrels are its children and turn with it.
            GameObject* hub = Part(head, "spinner", primitives::Cylinder(0.12f, 0.1f, 8), kGunMetal, {0, 0, 0.25f},
                                   {90, 0, 0}, &shown);
            for (int i = 0; i < 6; ++i) {
                // Places a barrel every 60 degrees on a circle of radius 0.08: i = 1 gives x 0.04
                // and z about 0.069. Each reaches 0.9 ahead of the hub at 0.25, so it ends at
                // 1.15, just behind the returned 1.2.
                const float a = i * 60 * kDeg2Rad;
                // The hub lies along Z, so its local Y is the barrels' length.
                Part(hub->transform(), "barrel", primitives::Cylinder(0.025f, 0.9f, 6), kBarrelSteel,
                     {std::cos(a) * 0.08f, 0.45f, std::sin(a) * 0.08f}, {}, &shown);
            }
            return 1.2f;
        }
        case 3:  // sniper rifle: one long thin barrel with a scope
            Barrel(head, "barrel", 0.035f, 1.5f, kGunMetal, {0, 0, 0.2f}, shown);
            Part(head, "scope", primitives::Cylinder(0.05f, 0.35f, 8), kGunMetal, {0, 0.14f, 0.15f}, {90, 0, 0}, &shown);
            return 1.7f;
        case 4: case 5: case 12:  // grenades, bazooka and the lazy bomb: a wide tube
            // The tube starts behind the middle of the head, and -0.3 plus its length of 1.1 gives
            // the 0.8 returned below.
            Barrel(head, "tube", weapon == 5 ? 0.12f : 0.1f, 1.1f, kOlive, {0, 0.02f, -0.3f}, shown);
            return 0.8f;
        case 8:  // flamethrower: a short nozzle with a tank
            Barrel(head, "nozzle", 0.05f, 0.6f, kBrass, {0, 0, 0.2f}, shown);
            Part(head, "tank", primitives::Cylinder(0.12f, 0.4f, 10), kOlive, {0, 0, -0.25f}, {90, 0, 0}, &shown);
            return 0.8f;
        case 11:  // laser gun: an emitter with a red lens
            Barrel(head, "emitter", 0.07f, 0.7f, kGunMetal, {0, 0, 0.2f}, shown);
            Part(head, "lens", primitives::Sphere(0.06f, 8, 6), kLaserRed, {0, 0, 0.9f}, {}, &shown);
            return 0.95f;
        default: {  // pistols and rifles: one barrel, longer for the rifles
            // Weapon 10 gets 1.0, weapon 6 gets 0.7 and the rest 0.55, which makes the muzzle
            // distances 1.2, 0.9 and 0.75.
            const float len = weapon == 10 ? 1.0f : weapon == 6 ? 0.7f : 0.55f;
            Barrel(head, "barrel", weapon == 9 ? 0.055f : 0.04f, len, kBarrelSteel, {0, 0, 0.2f}, shown);
            return 0.2f + len;
        }
    }
}

}  // namespace

GameObject* BuildGunModel(Transform* parent, int weapon, std::vector<Handle<Renderer>>* shown, float* reach) {
    std::vector<Handle<Renderer>> parts;
    GameObject* head = Part(parent, "turret", primitives::BevelledBox({0.4f, 0.22f, 0.5f}, 0.04f), kGunMetal,
                            {0, 0.2f, 0}, {}, &parts);
    const float muzzle = Barrels(head->transform(), weapon, parts);
    if (reach) *reach = muzzle;
    if (shown) *shown = std::move(parts);
    return head;
}

GunControl2* MountPlayerGun(GameObject* car, int weapon) {
    // A null car and a car without the mount take the same exit below, before any object is
    // created.
    Transform* root = car ? car->transform()->Find("gunRoot") : nullptr;
    if (!root) {
        Debug::LogWarning("Player gun: the car has no gunRoot; it goes unarmed");
        return nullptr;
    }
    std::vector<Handle<Renderer>> shown;
    float reach = 0;
    GameObject* head = BuildGunModel(root, weapon, &shown, &reach);
    GameObject* muzzle = GameObject::Create("muzzle");
    muzzle->transform()->SetParent(head->transform(), false);
    muzzle->transform()->setLocalPosition({0, 0, reach});

    auto* gun = root->gameObject()->AddComponent<GunControl2>();
    // Only weapon 2 builds a spinner, so the other weapons get no BarrelSpin.
    if (Transform* spinner = head->transform()->Find("spinner")) spinner->gameObject()->AddComponent<BarrelSpin>()->gun = gun;
    gun->shooterMeshes = std::move(shown);
    gun->bulletStartSpot = muzzle->transform();
    gun->gunType = gun->previousGunType = weapon;
    auto* minigun = root->gameObject()->AddComponent<AudioSource>();
    minigun->spatialBlend = 1;
    gun->weaponAudio = minigun;
    gun->windupSFX = AudioClip::Find("minigun_windup");
    gun->cooldownSFX = AudioClip::Find("minigun_cooldown");
    // Shots have their own source at the muzzle, apart from the windup and cooldown source on
    // gunRoot.
    auto* shots = muzzle->AddComponent<AudioSource>();
    shots->spatialBlend = 1;
    gun->shotAudio = shots;
    // Clips are added in weapon order, so the place in the list is the weapon index: "gun_shot_3"
    // sits at 3.
    for (int k = 0; k < GunControl2::kWeapons; ++k) gun->shotSFX.push_back(AudioClip::Find("gun_shot_" + std::to_string(k)));
    return gun;
}

}  // namespace weapons
