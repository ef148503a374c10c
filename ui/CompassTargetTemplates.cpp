// The compass's templates: "CompassArrow" (a shaft and a head along its forward axis, each
// recoloured by target kind) and "CompassLabel" (the 3D text behind it).
#include "engine/core/templates.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "ui/CompassTargetParts.h"

using namespace eng;

namespace {

constexpr int kIgnoreRaycastLayer = 2;

// The colour component sits on the same object as the renderer because its Start looks there when
// no renderer is set. Red is only the starting colour, until the first Update with a compass
// direction replaces it. Each call makes its own material.
void piece(GameObject* root, const char* name, Vector3 at, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(kIgnoreRaycastLayer);
    go->transform()->SetParent(root->transform(), false);
    go->transform()->setLocalPosition(at);
    go->AddComponent<MeshFilter>()->setMesh(primitives::Box(size));
    auto* r = go->AddComponent<MeshRenderer>();
    r->setSharedMaterial(Materials::OfColor({1, 0, 0, 1}, Shading::Unlit));
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
    go->AddComponent<CompassArrowColor>();
}

// Along z the shaft runs from -1.8 to 0.6 and the head from 0.6 to 1.6, so they meet without a
// gap; resizing one means moving the other.
void buildArrow(GameObject* root) {
    root->setLayer(kIgnoreRaycastLayer);
    piece(root, "Shaft", {0, 0, -0.6f}, {0.5f, 0.5f, 2.4f});
    piece(root, "Head", {0, 0, 1.1f}, {1.6f, 0.5f, 1.0f});
}

void buildLabel(GameObject* root) {
    root->setLayer(kIgnoreRaycastLayer);
    auto* text = root->AddComponent<TextMesh>();
    text->characterSize = 0.6f;
    text->fontSize = 48;
    text->anchor = TextAnchor::MiddleCenter;
    text->alignment = TextAlignment::Center;
    text->shadowCastingMode = ShadowCastingMode::Off;
    text->receiveShadows = false;
}

// The constant exists to run the registrations during static initialisation; its value is not
// used.
const bool kRegistered = [] {
    Templates::Register("CompassArrow", buildArrow);
    Templates::Register("CompassLabel", buildLabel);
    return true;
}();

}  // namespace
