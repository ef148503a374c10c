/*
 * Places and turns interface objects with small independent components. Most of the work is done
 * once in Start; the text keeps turning through a repeating call, and the list camera moves in
 * LateUpdate.
 */
#include "ui/ScreenPlacement.h"

#include "engine/core/register.h"
#include "game/GameManager.h"
#include "ui/NaviManager.h"

REGISTER_COMPONENT(ArrangeToFront) {
    t.field("rendi", &ArrangeToFront::rendi);
    t.field("layerName", &ArrangeToFront::layerName);
}
REGISTER_COMPONENT(TextLookAtCamera) {
    t.field("cameraToLookAt", &TextLookAtCamera::cameraToLookAt);
    t.field("frequency", &TextLookAtCamera::frequency);
    t.op("Look", &TextLookAtCamera::Look);
}
REGISTER_COMPONENT(ThirdPersonOnly) {}
REGISTER_COMPONENT(ListCamera) {
    t.field("startY", &ListCamera::startY);
    t.field("keskikohta", &ListCamera::keskikohta);
}

namespace {
// Runs during static initialisation, so the layer name is known before a Start assigns it to a
// renderer.
const bool kTopLayerRegistered = [] {
    eng::SortingLayer::Register(ArrangeToFront::kTopLayer, 100);
    return true;
}();
}  // namespace

void ArrangeToFront::Start() {
    if (eng::Renderer* r = rendi.get()) r->sortingLayerName = layerName;
}

void TextLookAtCamera::Start() {
    // A camera set beforehand is kept; the game manager's is the fallback.
    if (!cameraToLookAt)
        if (GameManager* gm = GameManager::Instance.get()) cameraToLookAt = gm->getCamera();
    InvokeRepeating("Look", frequency, frequency);
}

void TextLookAtCamera::Look() {
    if (const eng::Camera* c = cameraToLookAt.get()) transform()->setRotation(c->transform()->rotation());
}

void ThirdPersonOnly::Start() {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->getThirdPersonMode()) Destroy(gameObject());
}

void ListCamera::Start() {
    wantedPos = transform()->position();
    startY = wantedPos.y;
}

void ListCamera::LateUpdate() {
    const NaviManager* nm = NaviManager::Instance.get();
    if (!nm) return;
    wantedPos = transform()->position();
    // With startY 100 and keskikohta 5, a menu height of 104 is followed, while 105 or more leaves
    // the camera where it is.
    if (nm->getMenuCameraY() - startY < keskikohta) wantedPos.y = nm->getMenuCameraY();
    transform()->setPosition(wantedPos);
}
