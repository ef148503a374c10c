// The two overlay copies of the player's car body on the overlay layer: a see-through copy
// shown while the chase camera cannot see the car, and a red copy that blinks while the car
// is inside its damage cooldown.
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/GameManager.h"
#include "vehicles/Hitpoints.h"
#include "vehicles/PC.h"
#include "vehicles/car_links.h"

using namespace eng;

namespace {
constexpr int kOverlayLayer = 5;
constexpr float kCopyDrop = 0.1f;
constexpr float kSeeThroughScale = 0.95f;
// Seconds the see-through copy lingers after the car is in view again, which stops it flickering
// when the view is blocked on and off.
constexpr float kSeeThroughAfterClear = 0.58f;
constexpr float kBlinkOn = 0.15f;
constexpr float kBlinkOff = 0.125f;

GameManager* round() { return GameManager::Instance.get(); }

// The see-through copy: a pale blue, half-clear glow with fine stripes across it.
MaterialPtr seeThroughMaterial() {
    // Built on the first call and shared from then on. MakeOverlayCopies clones it before setting
    // textures, so this one stays without them.
    static MaterialPtr m = [] {
        auto mat = std::make_shared<Material>("SeeThrough");
        mat->shading = Shading::Unlit;
        mat->blend = BlendMode::Transparent;
        mat->renderQueue = 3000;
        mat->setColor({0.17f, 0.77f, 1.0f, 0.55f});
        return mat;
    }();
    return m;
}

TexturePtr seeThroughTexture() {
    static TexturePtr t = [] {
        auto tex = std::make_shared<Texture2D>(4, 16, "SeeThroughStripes");
        // Rows 0, 4, 8 and 12 are solid white and the three rows after each are a paler blue at
        // 0.6 alpha, which makes four stripes over the height.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, y % 4 == 0 ? Color{1, 1, 1, 1} : Color{0.7f, 0.85f, 1, 0.6f});
        tex->Apply();
        return tex;
    }();
    return t;
}

// A copy of the body mesh under the car, just below the body, with no shadows.
MeshRenderer* overlay(Transform* car, const MeshFilter& body, const char* name, float scale) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(kOverlayLayer);
    // Placed in world space first; the parenting below keeps that placement, and from then on the
    // copy follows the car.
    go->transform()->SetPositionAndRotation(body.transform()->position() - Vector3::up() * kCopyDrop,
                                            body.transform()->rotation());
    go->transform()->SetParent(car, true);
    // Set after the parenting, which may rewrite the local scale to keep the world size. A body
    // scale of 2 with factor 0.95 gives 1.9.
    go->transform()->setLocalScale(body.transform()->localScale() * scale);
    go->AddComponent<MeshFilter>()->setMesh(body.sharedMesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
    return r;
}
}  // namespace

// Fills only what is still empty, so a mesh, material or texture assigned beforehand wins. It has
// to run before MakeOverlayCopies, which makes nothing while one of the three is missing.
void PC::FitToCar() {
    if (!myMesh)
        if (Transform* paint = transform()->Find("body/paint")) myMesh = paint->gameObject()->GetComponent<MeshFilter>();
    if (!copyMat) copyMat = seeThroughMaterial();
    if (!copyTex) copyTex = seeThroughTexture();
}

void PC::MakeOverlayCopies() {
    MeshFilter* body = myMesh.get();
    if (!body || !copyMat || !copyTex) return;
    MeshRenderer* see = overlay(transform(), *body, "MeshCopy", kSeeThroughScale);
    // A clone, so that the textures set below do not end up on the shared copyMat.
    auto material = std::make_shared<Material>(*copyMat);
    material->setMainTexture(copyTex);
    material->SetTexture("_ParticleTex", copyTex);
    see->setSharedMaterial(material);
    // This copy is shown and hidden through its renderer and its object stays active, whereas the
    // red copy is switched as a whole object.
    see->setEnabled(false);
    cc = see->gameObject();
    ccRend = Handle<Renderer>(see);

    MeshRenderer* hurt = overlay(transform(), *body, "RedCopy", 1);
    if (GameManager* gm = round(); gm && gm->damageMat) hurt->setSharedMaterial(gm->damageMat);
    // The blinker belongs to the presentation code; the copy blinks once it exists.
    if (Component* blink = carlinks::AddByName<Component>(hurt->gameObject(), "Blinky")) {
        // The blinker is known here only by its type name, so its timings go in through the field
        // registry as JSON values. A field the type does not have is skipped.
        for (auto [field, value] : {std::pair{"blinkOn", kBlinkOn}, std::pair{"blinkOff", kBlinkOff}})
            if (const FieldInfo* info = blink->type().findField(Name(field))) {
                LoadContext ctx;
                std::string error;
                info->read(blink, nlohmann::json(value), ctx, error);
            }
    }
    // Switched off only once mesh, material and blinker are in place; RedCopy turns it on when the
    // car is hurt.
    hurt->gameObject()->SetActive(false);
    red = hurt->gameObject();
    redRend = Handle<Renderer>(hurt);
}

void PC::RedCopy() {
    GameManager* gm = round();
    GameObject* copy = red.get();
    Hitpoints* h = hp.get();
    if (!gm || !copy || !h || gm->getThirdPersonMode()) return;
    // With lastDamage at 20 and a damageRate of 1.5 the copy stays on until 21.5. Game over or a
    // pause hides it at once.
    const bool hurt = Time::time() < h->lastDamage + h->damageRate && !gm->gameOver && !gm->getPauseStatus();
    // Acts only on a change, so the object is not switched again on every frame of the cooldown.
    if (copy->activeSelf() != hurt) copy->SetActive(hurt);
}

void PC::SeeThroughCopy() {
    GameManager* gm = round();
    Renderer* copy = ccRend.get();
    // In third person mode the copy is left in whatever state it had.
    if (!gm || !copy || gm->getThirdPersonMode()) return;
    // Each frame without sight of the car pushes the deadline forward. If the last such frame is
    // at 10.0, the copy goes at 10.58.
    if (!gm->playerVisibility) ccRendTimer = Time::time() + kSeeThroughAfterClear;
    using Phase = GameManager::GamePhase;
    const bool show = Time::time() < ccRendTimer && !gm->gameOver && gm->currentPhase != Phase::Win &&
                      gm->currentPhase != Phase::Lose;
    if (copy->enabled() != show) copy->setEnabled(show);
}
