// The heist's object templates, built from primitives: "Robber" (a blocky figure with its
// idle, run and walk clips and its boarding call), "MoneyBag" (a bag with its growing
// trigger and its shimmer) and "HeistGoal"
// (the goal's trigger with the robber it lets out).
#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "game/HeistGoal.h"
#include "game/MoneyBag.h"
#include "game/PersonFigure.h"
#include "game/RobberClips.h"
#include "game/Robber.h"
#include "weapons/ObjectDestroyer.h"

using namespace eng;

namespace {

constexpr int kIgnoreRaycastLayer = 2;

MaterialPtr flat(const char* name, Color c) { return FigureMaterial(name, c); }

void buildRobber(GameObject* root) {
    root->setLayer(kIgnoreRaycastLayer);
    FigureLook look;
    look.clothes = flat("robber suit", {0.12f, 0.12f, 0.14f, 1});
    look.head = flat("robber mask", {0.85f, 0.15f, 0.2f, 1});
    BuildFigure(root, look);

    AddRobberAnimation(root);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->setIsKinematic(true);
    rb->setUseGravity(false);
    auto* trigger = root->AddComponent<CapsuleCollider>();
    trigger->setIsTrigger(true);
    trigger->setCenter({0, 0.9f, 0});
    trigger->setRadius(0.4f);
    trigger->setHeight(1.8f);
    root->AddComponent<Robber>()->gotInCarSFX = AudioClip::Find("voice_board_0");
}

void buildBag(GameObject* root) {
    root->setLayer(kIgnoreRaycastLayer);
    GameObject* bag = GameObject::Create("Bag");
    bag->transform()->SetParent(root->transform(), false);
    bag->transform()->setLocalPosition({0, 0.45f, 0});
    bag->AddComponent<MeshFilter>()->setMesh(primitives::Sphere(0.45f, 12, 8));
    bag->AddComponent<MeshRenderer>()->setSharedMaterial(flat("money bag", {0.35f, 0.62f, 0.25f, 1}));
    auto* trigger = root->AddComponent<SphereCollider>();
    trigger->setIsTrigger(true);
    trigger->setRadius(0.1f);
    // A bag leaves its spot only by being taken or withdrawn, never by running out.
    root->AddComponent<ObjectDestroyer>()->lifespan = 1e9f;
    // A shimmer that draws the player to a waiting bag, heard from near by.
    auto* shimmer = root->AddComponent<AudioSource>();
    shimmer->clip = AudioClip::Find("bag_loop");
    shimmer->loop = true;
    shimmer->playOnAwake = true;
    shimmer->spatialBlend = 1;
    shimmer->minDistance = 12;
    shimmer->maxDistance = 90;
    root->AddComponent<MoneyBag>()->myAudio = Handle<AudioSource>(shimmer);
}

void buildGoal(GameObject* root) {
    root->setLayer(kIgnoreRaycastLayer);
    auto* trigger = root->AddComponent<SphereCollider>();
    trigger->setIsTrigger(true);
    trigger->setRadius(24);
    root->AddComponent<HeistGoal>()->robber = TemplateRef("Robber");
}

const bool kRegistered = [] {
    Templates::Register("Robber", buildRobber);
    Templates::Register("MoneyBag", buildBag);
    Templates::Register("HeistGoal", buildGoal);
    return true;
}();

}  // namespace
