// The robbery spot model, made in code: "RobberySpot" is a marked pad on the ground with a
// sign on two posts, four corner posts, and a fire on each post top. The pad and the posts
// pulse with the sign while a bag waits, the sign's frame glows, and the fires burn only then. "SpotFire" is the fire,
// silent until the spot lights it.
#include "engine/core/templates.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/MoneySpawnpoint.h"
#include "presentation/Rotation.h"
#include "ui/ScreenPlacement.h"
#include "weapons/ParticleControl.h"

using namespace eng;

namespace {

constexpr float kPadRadius = 6;
constexpr float kSignHeight = 5.2f;
constexpr float kSignWidth = 6;
const Color kPadYellow{0.95f, 0.78f, 0.1f, 1}, kPost{0.25f, 0.25f, 0.27f, 1};

GameObject* child(GameObject* parent, const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(at);
    return go;
}

// Every part gets a material of its own, so that one spot's pulse leaves the others alone.
MeshRenderer* show(GameObject* go, MeshPtr mesh, Color colour, Shading shading = Shading::Lit) {
    go->AddComponent<MeshFilter>()->setMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    auto m = std::make_shared<Material>(go->name());
    m->shading = shading;
    m->setColor(colour);
    r->setSharedMaterial(m);
    r->shadowCastingMode = ShadowCastingMode::Off;
    return r;
}

void centredText(GameObject* go, const char* words, Color colour, float size) {
    auto* text = go->AddComponent<TextMesh>();
    text->text = words;
    text->color = colour;
    text->characterSize = size;
    text->fontSize = 48;
    text->anchor = TextAnchor::MiddleCenter;
    text->alignment = TextAlignment::Center;
}

void buildSpot(GameObject* root) {
    auto* spot = root->AddComponent<MoneySpawnpoint>();
    // The pad is the spot's own renderer: its being in view lets the sign pulse.
    spot->highlightTargets.emplace_back(
        show(root, primitives::Cylinder(kPadRadius, 0.12f, 32), kPadYellow, Shading::Unlit));
    const float x = kSignWidth / 2 - 0.3f, z = kPadRadius + 1;
    for (float sx : {-1.0f, 1.0f}) {
        GameObject* post = child(root, sx < 0 ? "PostL" : "PostR", {sx * x, kSignHeight / 2, z});
        show(post, primitives::Cylinder(0.15f, kSignHeight, 8), kPost);
        GameObject* fire = child(root, sx < 0 ? "FireL" : "FireR", {sx * x, kSignHeight + 0.9f, z});
        spot->fireSpots.emplace_back(fire->transform());
    }
    GameObject* sign = child(root, "Sign", {0, kSignHeight, z});
    spot->textSign = show(sign, primitives::BevelledBox({kSignWidth, 1.6f, 0.25f}, 0.08f), {0, 0, 0, 1});
    // The board's frame, behind it: glows yellow to red while a bag waits.
    GameObject* frame = child(root, "Marquee", {0, kSignHeight, z + 0.12f});
    show(frame, primitives::BevelledBox({kSignWidth + 0.6f, 2.2f, 0.12f}, 0.05f), kPost);
    frame->AddComponent<Highlight>()->mySpawn = Handle<MoneySpawnpoint>(spot);
    centredText(child(sign, "Label", {0, 0, -0.2f}), "$ $ $", Color{1, 0.85f, 0.1f, 1}, 0.25f);
    // Over the sign, a word that turns to the camera so the spot reads from any side.
    GameObject* callout = child(root, "Callout", {0, kSignHeight + 2.4f, z});
    centredText(callout, "ROBBERY", Color{0.169f, 0.773f, 1.0f, 1}, 0.3f);
    callout->AddComponent<TextLookAtCamera>();
    for (int i = 0; i < 4; ++i) {
        const float sx = (i & 1) ? 1.0f : -1.0f, sz = (i & 2) ? 1.0f : -1.0f;
        const float d = kPadRadius * 0.72f;
        GameObject* corner = child(root, "Corner", {sx * d, 0.6f, sz * d});
        spot->highlightTargets.emplace_back(show(corner, primitives::Box({0.35f, 1.2f, 0.35f}), kPadYellow));
    }
    spot->firePrefab = TemplateRef("SpotFire");
    spot->exploPrefab = TemplateRef("FxFieryLarge");
}

void emitter(ParticleSystem* p, Color start, Color end, float rate, float size, float life, float speed) {
    p->loop = true;
    p->rateOverTime = rate;
    p->startColor = start;
    p->endColor = end;
    p->startSize = size;
    p->startSizeMax = size * 1.6f;
    p->startLifetime = life;
    p->startLifetimeMax = life * 1.5f;
    p->startSpeed = speed;
    p->startSpeedMax = speed * 1.8f;
    p->gravityModifier = -0.25f;
    p->shape = ParticleShape::Cone;
    p->shapeRadius = 0.3f;
    p->shapeAngle = 15;
    p->endSizeFactor = 0.3f;
    p->maxParticles = 48;
    p->shadowCastingMode = ShadowCastingMode::Off;
    p->setSharedMaterial(Materials::OfColor({1, 0.7f, 0.3f}, Shading::Unlit));
}

void buildFire(GameObject* root) {
    root->transform()->setRotation(Quaternion::Euler(-90, 0, 0));  // the cones open upwards
    emitter(root->AddComponent<ParticleSystem>(), {1, 0.93f, 0.45f, 1}, {1, 0.3f, 0.05f, 1}, 22, 0.9f, 0.5f, 2);
    GameObject* smoke = child(root, "Smoke", {});
    emitter(smoke->AddComponent<ParticleSystem>(), {0.22f, 0.2f, 0.19f, 0.8f}, {0.3f, 0.3f, 0.3f, 1}, 5, 1.2f, 1.6f,
            1.5f);
    root->AddComponent<ParticleControl>();
}

const bool kRegistered = [] {
    Templates::Register("RobberySpot", buildSpot);
    Templates::Register("SpotFire", buildFire);
    return true;
}();

}  // namespace
