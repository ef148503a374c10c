/*
 * Small components that place, turn or switch scene objects, mostly once a frame. The followers
 * copy positions, taking the player's car from the game manager, and the two look-at components
 * turn their object in LateUpdate, after the frame's ordinary updates have moved things.
 * LineCamera instead hands its whole path to a tween at start. Handles are checked before use, so
 * a component whose target is missing does nothing.
 */
#include "presentation/ViewUtilities.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "engine/tween/tween.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"

using namespace eng;

REGISTER_COMPONENT(SimpleFollower) {
    t.field("node", &SimpleFollower::node);
    t.field("target", &SimpleFollower::target);
    t.field("height", &SimpleFollower::height);
    t.field("followPlayerXZ", &SimpleFollower::followPlayerXZ);
}
REGISTER_COMPONENT(FollowPlayer) { t.field("player", &FollowPlayer::player); }
REGISTER_COMPONENT(LookAt) {
    t.field("target", &LookAt::target);
    t.field("zeroY", &LookAt::zeroY);
    t.field("smooth", &LookAt::smooth);
    t.field("yOffset", &LookAt::yOffset);
}
REGISTER_COMPONENT(AxisLookAtCamera) {
    t.field("target", &AxisLookAtCamera::target);
    t.field("cameraToLookAt", &AxisLookAtCamera::cameraToLookAt);
}
REGISTER_COMPONENT(LineCamera) {
    t.field("endPoint", &LineCamera::endPoint);
    t.field("duration", &LineCamera::duration);
    t.field("loopCount", &LineCamera::loopCount);
    t.field("myEase", &LineCamera::myEase);
    t.field("myLoop", &LineCamera::myLoop);
}
REGISTER_COMPONENT(FixCameraAndroid) {
    t.field("mainKamera", &FixCameraAndroid::mainKamera);
    t.field("kamera", &FixCameraAndroid::kamera);
}
REGISTER_COMPONENT(ToggleComponent) {
    t.field("targetGO", &ToggleComponent::targetGO);
    t.field("targets", &ToggleComponent::targets);
    t.field("currentToggle", &ToggleComponent::currentToggle);
    t.op("ToggleAll", &ToggleComponent::ToggleAll);
}

void SimpleFollower::Follow() {
    Transform* n = node.get();
    Transform* t = target.get();
    if (!n || !t) return;
    // The height comes from the target even when x and z come from the car: a target at y 2 with
    // `height` 5 puts the node at y 7.
    Vector3 at = t->position() + Vector3{0, static_cast<float>(height), 0};
    if (followPlayerXZ)
        if (GameManager* gm = GameManager::Instance.get()) {
            const Vector3 car = gm->getPlayerCurrentPos();
            at.x = car.x;
            at.z = car.z;
        }
    n->setPosition(at);
}

void FollowPlayer::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->getPlayerTransform()) return;
    // Only an empty `player` is filled in, so one set by the scene, or found earlier, is kept.
    if (!player) player = gm->getPlayerTransform();
    if (Transform* m = me.get(); m && player) m->setPosition(player->position());
}

void LookAt::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    Vector3 dir = t->position() - transform()->position();
    // Dropping the vertical part makes the object turn about the upright axis only, without
    // tipping up or down.
    if (zeroY) dir.y = 0;
    // A zero direction gives no rotation to look along. The limit is on the squared length, so it
    // stands for a distance of 0.0001; with `zeroY`, a target straight overhead stops here too.
    if (dir.sqrMagnitude() < 1e-8f) return;
    const Quaternion look = Quaternion::LookRotation(dir);
    // The smooth turn covers a share of the remaining angle: at 60 frames a second, 9 / 60 = 0.15
    // per frame.
    transform()->setRotation(smooth ? Quaternion::Slerp(transform()->rotation(), look, Time::deltaTime() * 9) : look);
}

void AxisLookAtCamera::LateUpdate() {
    Camera* cam = cameraToLookAt.get();
    Transform* t = target.get();
    if (!cam || !t) return;
    // Worked out anew each frame, so a value set in `worldUp` from outside does not last. It
    // serves as a hint: the forward axis stays on the target, and the up axis leans toward the
    // camera as far as that allows.
    worldUp = cam->transform()->position() - transform()->position();
    const Vector3 dir = t->position() - transform()->position();
    if (dir.sqrMagnitude() < 1e-8f) return;
    transform()->setRotation(Quaternion::LookRotation(dir, worldUp));
}

void LineCamera::Start() {
    if (!endPoint) return;
    Tweens::Init();
    // The end point's position is read once here, so moving `endPoint` later does not bend the
    // path.
    Tweens::Move(transform(), endPoint->position(), duration).SetEase(myEase).SetLoops(loopCount, myLoop).SetTarget(gameObject());
}

void FixCameraAndroid::Update() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (Camera* cam = kamera.get(); cam && !cam->enabled()) cam->setEnabled(true);
}

void ToggleComponent::ToggleAll(bool on) {
    for (auto& go : targetGO)
        if (GameObject* o = go.get()) o->SetActive(on);
}

void ToggleComponent::Update() {
    GamepadManager* pads = GamepadManager::Instance.get();
    if (Input::GetKeyDown(KeyCode::Backspace) || (pads && pads->TriangleButton())) currentToggle = !currentToggle;
    const GameManager* gm = GameManager::Instance.get();
    // Applied every frame, so it overrides any other switching of these objects. A photo hides
    // them without touching `currentToggle`, so afterwards they return to the state the player
    // chose.
    ToggleAll(currentToggle && !(gm && gm->isTakingPhoto));
}
