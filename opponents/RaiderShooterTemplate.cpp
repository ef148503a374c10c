// "RaiderShooter": a raider gunman standing guard behind a ring of sandbags, his gun on a
// pivot at shoulder height. He aims at the player within range while the police are out,
// and grants his gun leave to fire meanwhile.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/model_part.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "opponents/NPCStatic.h"
#include "vehicles/car_links.h"
#include "weapons/GunControl.h"

using namespace eng;

namespace {

const Color kSand{0.72f, 0.62f, 0.42f}, kCloth{0.45f, 0.2f, 0.12f}, kSkin{0.62f, 0.45f, 0.32f},
    kSteel{0.2f, 0.21f, 0.23f};

void BuildShooter(GameObject* root) {
    GameObject* bags = ModelPart(root, "sandbags", {0, 0.45f, 0}, primitives::Cylinder(1.1f, 0.9f, 12), kSand);
    if (auto* box = carlinks::AddByName<BoxCollider>(bags, "BoxCollider")) box->setSize({2.2f, 0.9f, 2.2f});
    ModelPart(root, "body", {0, 1.2f, 0}, primitives::Box({0.5f, 0.8f, 0.3f}), kCloth);
    ModelPart(root, "head", {0, 1.8f, 0}, primitives::Box({0.3f, 0.3f, 0.3f}), kSkin);
    GameObject* pivot = ModelPart(root, "gunPivot", {0.25f, 1.45f, 0.2f});
    GameObject* barrel = ModelPart(pivot, "gun", {0, 0, 0.35f}, primitives::Cylinder(0.04f, 0.7f, 8), kSteel);
    barrel->transform()->setLocalEulerAngles({90, 0, 0});
    auto* gun = pivot->AddComponent<GunControl>();
    gun->fireRate = 1.2f;  // single aimed shots, not a police gun's bursts
    gun->manualFireRate = true;
    auto* audio = pivot->AddComponent<AudioSource>();
    audio->spatialBlend = 1;
    gun->shotAudio = audio;
    gun->shotSFX = AudioClip::Find("police_gun");
    auto* guard = root->AddComponent<NPCStatic>();
    guard->gunCtrl = Handle<GunControl>(gun);
    guard->shootDistance = 12;  // a gunman on guard reaches a little further than a driver
    guard->licensesGun = true;
}

const bool kRegistered = [] {
    Templates::Register("RaiderShooter", BuildShooter);
    return true;
}();

}  // namespace
