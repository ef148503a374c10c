// The people on foot, built from the blocky figure: "Pedestrian_0" to "Pedestrian_5" (one
// per civilian paint), "Poser_0" to "Poser_5" (the same people standing in a pose until an
// alarm), "OfficerOnFoot" (uniform and cap, a pistol) and "RaiderOnFoot" (dark clothes and a
// mask, a pistol), the officers' "ArrestSymbol", and their ragdolls "Ragdoll_Pedestrian", "Ragdoll_Officer" and
// "Ragdoll_Raider", whose bones carry the figure's names so that a pose copies across.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/templates.h"
#include "engine/nav/agent.h"
#include "engine/physics/physics.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "game/PersonFigure.h"
#include "game/RobberClips.h"
#include "opponents/Civilian.h"
#include "opponents/CurrentVisibility.h"
#include "opponents/Poser.h"
#include "opponents/Shooting.h"
#include "opponents/Walker.h"
#include "opponents/WalkerCop.h"
#include "opponents/people_death.h"
#include "presentation/Pushable.h"
#include "vehicles/CarPaints.h"
#include "weapons/GunControl.h"
#include "weapons/Osuma.h"

using namespace eng;

namespace {

constexpr int kDebrisLayer = 14;
constexpr int kHumanPaints = 6;
const Color kSkin{0.86f, 0.66f, 0.5f, 1}, kUniform{0.1f, 0.14f, 0.35f, 1}, kCap{0.06f, 0.08f, 0.2f, 1},
    kRaiderClothes{0.16f, 0.14f, 0.12f, 1}, kRaiderMask{0.08f, 0.08f, 0.08f, 1};

FigureLook civilian(int paint) {
    FigureLook look;
    look.clothes = FigureMaterial("civilian clothes", Color::white(), CarPaints::humanPaints()[paint % kHumanPaints]);
    look.head = FigureMaterial("skin", kSkin);
    return look;
}

FigureLook officer() {
    FigureLook look;
    look.clothes = FigureMaterial("uniform", kUniform);
    look.head = FigureMaterial("skin", kSkin);
    look.cap = kCap;
    look.gun = true;
    return look;
}

FigureLook raider() {
    FigureLook look;
    look.clothes = FigureMaterial("raider clothes", kRaiderClothes);
    look.head = FigureMaterial("raider mask", kRaiderMask);
    look.gun = true;
    return look;
}

// The living body: the figure with its clips, a kinematic body with a trigger capsule on the
// people's layer (cars, props and debris that touch it kill it), the view tracker on the
// body renderer, its nav agent and the hit router.
CurrentVisibility* body(GameObject* root, const FigureLook& look, const char* tag, Osuma::DamageModule module) {
    root->setLayer(people::kPeopleLayer);
    root->setTag(Name(tag));
    BuildFigure(root, look);
    AddRobberAnimation(root);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    rb->setUseGravity(false);
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->setIsTrigger(true);
    capsule->setCenter({0, 0.9f, 0});
    capsule->setRadius(0.4f);
    capsule->setHeight(1.8f);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->radius = 0.4f;
    agent->height = 1.8f;
    agent->angularSpeed = 360;
    agent->speed = 2.55f;
    root->AddComponent<Osuma>()->myModule = module;
    return root->AddComponent<CurrentVisibility>();
}

void pedestrian(GameObject* root, int paint) {
    CurrentVisibility* seen = body(root, civilian(paint), "Civilian", Osuma::DamageModule::Walker);
    auto* walker = root->AddComponent<Walker>();
    walker->navigator = root->GetComponent<NavMeshAgent>();
    walker->currentVisibility = seen;
    walker->rayMask = static_cast<int>(LayerMask::Bit(0));
    walker->ragdoll = TemplateRef("Ragdoll_Pedestrian");
    walker->playerKillPrefab = TemplateRef("PedestrianPenalty");
}

// A pedestrian in waiting: its walking parts are off and a small sphere stands in for the
// capsule until an alarm sets it walking.
void poser(GameObject* root, int paint) {
    pedestrian(root, paint);
    root->GetComponent<Walker>()->setEnabled(false);
    root->GetComponent<NavMeshAgent>()->setEnabled(false);
    root->GetComponent<CapsuleCollider>()->setEnabled(false);
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->setIsTrigger(true);
    sphere->setCenter({0, 0.9f, 0});
    sphere->setRadius(0.5f);
    auto* pose = root->AddComponent<Poser>();
    pose->ragdoll = TemplateRef("Ragdoll_Pedestrian");
    pose->currentVisibility = root->GetComponent<CurrentVisibility>();
}

void onFoot(GameObject* root, WalkerCop::WalkerType type) {
    const bool isRaider = type == WalkerCop::WalkerType::Raider;
    CurrentVisibility* seen = body(root, isRaider ? raider() : officer(), "Enemy", Osuma::DamageModule::WalkerCop);
    auto* cop = root->AddComponent<WalkerCop>();
    cop->walkerType = type;
    cop->navigator = root->GetComponent<NavMeshAgent>();
    cop->currentVisibility = seen;
    cop->ragdoll = TemplateRef(isRaider ? "Ragdoll_Raider" : "Ragdoll_Officer");
    GameObject* pivot = GameObject::Create("GunPivot");
    pivot->setLayer(2);
    pivot->transform()->SetParent(root->transform(), false);
    pivot->transform()->setLocalPosition({0.36f, 1.35f, 0.2f});
    auto* gun = pivot->AddComponent<GunControl>();
    gun->fireRate = 0.9f;  // a pistol's aimed shots
    gun->manualFireRate = true;
    auto* audio = pivot->AddComponent<AudioSource>();
    audio->spatialBlend = 1;
    gun->shotAudio = audio;
    gun->shotSFX = AudioClip::Find("police_gun");
    auto* aim = root->AddComponent<Shooting>();
    aim->walkerType = isRaider ? Shooting::WalkerType::Raider : Shooting::WalkerType::Cop;
    aim->gunCtrl = gun;
    if (!isRaider) root->AddComponent<PoliceArrest>()->arrestSymbol = TemplateRef("ArrestSymbol");
}

// The arrest symbol an officer keeps, unshown: a pair of cuffs over the head.
void arrestSymbol(GameObject* root) {
    const MaterialPtr steel = FigureMaterial("cuffs", {0.75f, 0.75f, 0.8f, 1});
    for (float side : {-0.18f, 0.18f}) {
        GameObject* cuff = GameObject::Create("Cuff");
        cuff->transform()->SetParent(root->transform(), false);
        cuff->transform()->setLocalPosition({side, 2.4f, 0});
        cuff->transform()->setLocalRotation(Quaternion::Euler(90, 0, 0));
        cuff->AddComponent<MeshFilter>()->setMesh(primitives::Cylinder(0.14f, 0.04f, 12));
        cuff->AddComponent<MeshRenderer>()->setSharedMaterial(steel);
    }
}

// A ragdoll bone: a body with its box collider on the debris layer, drawn with the figure's
// part, held to the torso by a cone-twist joint at its pivot.
GameObject* bone(GameObject* parent, const char* name, Vector3 at, Vector3 size, Vector3 offset, float mass,
                 const MaterialPtr& look) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(kDebrisLayer);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->setCenter(offset);
    box->setSize(size);
    GameObject* shape = GameObject::Create("Shape");
    shape->setLayer(kDebrisLayer);
    shape->transform()->SetParent(go->transform(), false);
    shape->transform()->setLocalPosition(offset);
    shape->AddComponent<MeshFilter>()->setMesh(primitives::Box(size));
    shape->AddComponent<MeshRenderer>()->setSharedMaterial(look);
    if (mass > 0) go->AddComponent<Rigidbody>()->setMass(mass);
    return go;
}

void ragdoll(GameObject* root, const FigureLook& look) {
    root->setLayer(kDebrisLayer);
    GameObject* torso = bone(root, "Torso", {0, 1.05f, 0}, {0.55f, 0.7f, 0.32f}, {}, 30, look.clothes);
    bone(torso, "Head", {0, 0.55f, 0}, {0.32f, 0.32f, 0.32f}, {}, 0, look.head);  // part of the torso's body
    auto* torsoBody = torso->GetComponent<Rigidbody>();
    torso->AddComponent<RagdollForceCS>()->rb = Handle<Rigidbody>(torsoBody);
    struct Limb {
        const char* name;
        Vector3 at, size, offset;
        float mass, swing, twist;
    };
    for (const Limb& l : {Limb{"LegL", {-0.14f, 0.75f, 0}, {0.2f, 0.75f, 0.22f}, {0, -0.37f, 0}, 8, 45, 15},
                          Limb{"LegR", {0.14f, 0.75f, 0}, {0.2f, 0.75f, 0.22f}, {0, -0.37f, 0}, 8, 45, 15},
                          Limb{"ArmL", {-0.36f, 1.35f, 0}, {0.15f, 0.62f, 0.15f}, {0, -0.3f, 0}, 4, 80, 30},
                          Limb{"ArmR", {0.36f, 1.35f, 0}, {0.15f, 0.62f, 0.15f}, {0, -0.3f, 0}, 4, 80, 30}}) {
        GameObject* limb = bone(root, l.name, l.at, l.size, l.offset, l.mass, look.clothes);
        auto* joint = limb->AddComponent<ConeTwistJoint>();
        joint->connectedBody = torsoBody;
        joint->swingSpan1 = joint->swingSpan2 = l.swing;
        joint->twistSpan = l.twist;
    }
}

const bool kRegistered = [] {
    for (int i = 0; i < kHumanPaints; ++i) {
        Templates::Register("Pedestrian_" + std::to_string(i), [i](GameObject* root) { pedestrian(root, i); });
        Templates::Register("Poser_" + std::to_string(i), [i](GameObject* root) { poser(root, i); });
    }
    Templates::Register("OfficerOnFoot", [](GameObject* root) { onFoot(root, WalkerCop::WalkerType::Cop); });
    Templates::Register("RaiderOnFoot", [](GameObject* root) { onFoot(root, WalkerCop::WalkerType::Raider); });
    Templates::Register("ArrestSymbol", arrestSymbol);
    Templates::Register("PedestrianPenalty", [](GameObject* root) { root->AddComponent<CivilianDeath>(); });
    Templates::Register("Ragdoll_Pedestrian", [](GameObject* root) { ragdoll(root, civilian(0)); });
    Templates::Register("Ragdoll_Officer", [](GameObject* root) { ragdoll(root, officer()); });
    Templates::Register("Ragdoll_Raider", [](GameObject* root) { ragdoll(root, raider()); });
    return true;
}();

}  // namespace
