// The item box template, "ItemBox": a glowing yellow crate with a trigger the player's car
// can touch, and a sparkle and a pop that play each time it appears.
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "presentation/MyAudioSource.h"
#include "ui/ScreenPlacement.h"
#include "ui/TextAnimations.h"
#include "weapons/ItemBox.h"
#include "weapons/ParticleTree.h"

namespace {

void build(eng::GameObject* root) {
    constexpr eng::Vector3 kSize{1.6f, 1.6f, 1.6f};
    root->AddComponent<eng::MeshFilter>()->setMesh(eng::primitives::BevelledBox(kSize, 0.25f));
    auto* look = root->AddComponent<eng::MeshRenderer>();
    auto crate = std::make_shared<eng::Material>("item box", eng::Shading::Unlit);
    crate->setColor({0.906f, 1.0f, 0.0f, 1});  // the palette's yellow
    look->setSharedMaterial(crate);
    auto* trigger = root->AddComponent<eng::BoxCollider>();
    trigger->setSize(kSize * 1.5f);
    trigger->setIsTrigger(true);
    root->AddComponent<ItemBox>();

    eng::GameObject* glow = eng::GameObject::Create("Glow");
    glow->transform()->SetParent(root->transform(), false);
    auto* sparks = glow->AddComponent<eng::ParticleSystem>();
    sparks->shape = eng::ParticleShape::Sphere;
    sparks->shapeRadius = 1.2f;
    sparks->startColor = {1.0f, 0.95f, 0.5f, 1};
    sparks->startSpeed = 1;
    sparks->startSize = 0.25f;
    sparks->startLifetime = 0.6f;
    sparks->rateOverTime = 12;
    sparks->burstCount = 20;
    sparks->maxParticles = 48;
    root->AddComponent<ParticleTree>()->psParent = sparks;
    // Above the crate, a card face that shuffles through the card pictures and turns to the
    // camera; when the next card of the deck is a powerful one it shows that card, twice as big.
    eng::GameObject* card = eng::GameObject::Create("Card");
    card->transform()->SetParent(root->transform(), false);
    card->transform()->setLocalPosition({0, 2.1f, 0});
    card->AddComponent<eng::MeshFilter>()->setMesh(eng::primitives::Box({0.9f, 1.2f, 0.05f}));
    auto* face = card->AddComponent<eng::MeshRenderer>();
    face->setSharedMaterial(std::make_shared<eng::Material>("item card", eng::Shading::Unlit));
    auto* blink = card->AddComponent<TextureBlink>();
    blink->myRend = face;
    for (int i = 0; i < 6; ++i) blink->myTex.push_back(eng::Textures::Get("cardPicture" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) blink->powerfulItems.push_back(eng::Textures::Get("cardPowerful" + std::to_string(i)));
    card->AddComponent<TextLookAtCamera>();
    auto* pop = root->AddComponent<MyAudioSource>();
    pop->audioClip = eng::AudioClip::Find("item_box");
}

const bool kRegistered = [] {
    eng::Templates::Register("ItemBox", build);
    return true;
}();

}  // namespace
