// The damage model every car template carries: the parts that fly off with damage (bumpers,
// mirrors, number plates, each a mesh of its own), the spot where smoke and flames come
// out of the engine, the body renderer that decides on-screen hits, and the body whose
// copy becomes the wreck. Civilian cars carry the tag "Civilian"; police cars raise the
// police when shot.
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/car_model.h"

using namespace eng;

namespace {
const Color kTrim{0.09f, 0.09f, 0.1f}, kPlate{0.92f, 0.9f, 0.78f};
constexpr int kNpcHitpoints = 3;

Transform* part(GameObject* parent, const char* name, Vector3 at, Vector3 size, const Color& colour) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(at);
    go->AddComponent<MeshFilter>()->setMesh(primitives::BevelledBox(size, std::min(size.y, size.z) * 0.3f));
    go->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor(colour));
    return go->transform();
}
}  // namespace

void AddDamageModel(GameObject* root, const CarShape& s) {
    const float L = s.length, W = s.width, h = s.bodyHeight;
    Transform* body = root->transform()->Find("body");
    Transform* paint = root->transform()->Find("body/paint");
    if (!body || !paint) return;
    auto* hp = root->AddComponent<Hitpoints>();
    GameObject* loose = GameObject::Create("parts");
    loose->transform()->SetParent(body, false);
    const float bumperY = -h / 2 + 0.12f, mirrorY = h / 2 + 0.12f, mirrorZ = s.cabinFront * L - 0.15f;
    hp->parts = {
        Handle<Transform>(part(loose, "bumperFront", {0, bumperY, L / 2 + 0.04f}, {W * 0.96f, 0.2f, 0.12f}, kTrim)),
        Handle<Transform>(part(loose, "bumperRear", {0, bumperY, -L / 2 - 0.04f}, {W * 0.96f, 0.2f, 0.12f}, kTrim)),
        Handle<Transform>(part(loose, "mirrorL", {-W / 2 - 0.08f, mirrorY, mirrorZ}, {0.16f, 0.12f, 0.1f}, kTrim)),
        Handle<Transform>(part(loose, "mirrorR", {W / 2 + 0.08f, mirrorY, mirrorZ}, {0.16f, 0.12f, 0.1f}, kTrim)),
        Handle<Transform>(part(loose, "plateFront", {0, bumperY + 0.2f, L / 2 + 0.03f}, {0.5f, 0.13f, 0.03f}, kPlate)),
        Handle<Transform>(part(loose, "plateRear", {0, bumperY + 0.2f, -L / 2 - 0.03f}, {0.5f, 0.13f, 0.03f}, kPlate)),
    };
    // Smoke rises from under the bonnet.
    GameObject* spot = GameObject::Create("particleSpot");
    spot->transform()->SetParent(root->transform(), false);
    spot->transform()->setLocalPosition({0, h / 2, L * 0.35f});
    hp->particleSpot = spot->transform();
    hp->kopio = paint->gameObject();
    hp->myMesh = Handle<Renderer>(paint->gameObject()->GetComponent<MeshRenderer>());
    if (s.role != CarRole::Garage) {
        hp->hp = kNpcHitpoints;
        hp->giveMoney = true;
    }
    // The sidekick rides in the thick of the chase: it takes the heavy police car's hit points
    // of the wave, or the first ram or two of a chase would wreck the card the player bought.
    if (s.role == CarRole::Helper) hp->enemyTierHP = 3;
    if (s.role == CarRole::Police) hp->alertMode = Hitpoints::AlertMode::cops;
    if (s.role == CarRole::Civilian) root->setTag(Name("Civilian"));
}
