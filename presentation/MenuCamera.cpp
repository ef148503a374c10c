/*
 * Holds a camera in front of a car model and eases it along as the model moves or turns. Start
 * snaps to the framing at once, then LateUpdate closes on it a fraction per frame. Update watches
 * the game manager's waiting status and cuts to the close view once; selectionMade then stops the
 * easing, which would otherwise pull the camera back out.
 */
#include "presentation/MenuCamera.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "game/GameManager.h"

using eng::Quaternion;
using eng::Vector3;

REGISTER_COMPONENT(MenuCamera) {
    t.field("target", &MenuCamera::target);
    t.field("myCam", &MenuCamera::myCam);
    t.field("cameraDistance", &MenuCamera::cameraDistance);
    t.field("cameraHeight", &MenuCamera::cameraHeight);
    t.field("wantedPos", &MenuCamera::wantedPos);
    t.field("wantedRot", &MenuCamera::wantedRot);
    t.field("tmpHeight", &MenuCamera::tmpHeight);
    t.field("movingHeight", &MenuCamera::movingHeight);
    t.field("angle", &MenuCamera::angle);
    t.field("origFieldOfView", &MenuCamera::origFieldOfView);
    t.field("camFieldOfView", &MenuCamera::camFieldOfView);
    t.field("moveSpeed", &MenuCamera::moveSpeed);
    t.field("rotSpeed", &MenuCamera::rotSpeed);
    t.field("selectionMade", &MenuCamera::selectionMade);
    t.op("ZoomSelected", &MenuCamera::ZoomSelected);
}

namespace {
float fraction(float rate) { return std::clamp(eng::Time::deltaTime() * rate, 0.0f, 1.0f); }
}  // namespace

// Needs a live target. The sideways part uses the camera's present right axis, so the result
// changes as the camera turns.
Vector3 MenuCamera::framingPoint(float height) const {
    const eng::Transform* car = target.get();
    return car->position() + car->forward() * cameraDistance + Vector3::up() * height + transform()->right() * angle;
}

void MenuCamera::lookAtTarget() {
    // With camera and car at one point there is no direction to look in, so the rotation stays.
    const Vector3 toCar = target->position() - transform()->position();
    if (toCar.sqrMagnitude() > 1e-8f) transform()->setRotation(Quaternion::LookRotation(toCar));
}

void MenuCamera::Start() {
    if (!target) return;
    selectionMade = false;
    if (!myCam) myCam = GetComponent<eng::Camera>();
    if (eng::Camera* cam = myCam.get()) origFieldOfView = cam->fieldOfView;
    movingHeight = cameraHeight;
    wantedPos = framingPoint(cameraHeight);
    transform()->setLocalPosition(wantedPos);
    lookAtTarget();
    wantedRot = transform()->rotation();
}

void MenuCamera::Update() {
    const GameManager* gm = GameManager::Instance.get();
    if (target && !selectionMade && gm && gm->getWaitingStatus()) ZoomSelected();
}

void MenuCamera::ZoomSelected() {
    if (!target) return;
    selectionMade = true;
    if (eng::Camera* cam = myCam.get()) cam->fieldOfView = camFieldOfView;
    const eng::Transform* car = target.get();
    // With the defaults this is 5.7 ahead and 2.4 up, against 6 and 3 before.
    transform()->setLocalPosition(car->position() + car->forward() * (cameraDistance * 0.95f) +
                                  Vector3::up() * (cameraHeight - 0.6f) + transform()->right() * angle);
    lookAtTarget();
}

void MenuCamera::LateUpdate() {
    if (eng::Time::time() < kSettleSeconds || !target || selectionMade) return;
    eng::Transform* me = transform();
    const Vector3 carPos = target->position();
    // The default framing is 7 from the car (6, 3 and 2 along the axes), inside kFarMetres, so the
    // rise ends as the camera arrives.
    const float goal = (me->position() - carPos).magnitude() > kFarMetres ? tmpHeight : cameraHeight;
    movingHeight += (goal - movingHeight) * fraction(10);
    wantedPos = framingPoint(movingHeight);
    const Vector3 toCar = carPos - me->position();
    if (toCar.sqrMagnitude() > 1e-8f) wantedRot = Quaternion::LookRotation(toCar);
    me->setLocalPosition(Vector3::Lerp(me->localPosition(), wantedPos, fraction(moveSpeed)));
    me->setRotation(Quaternion::Lerp(me->rotation(), wantedRot, fraction(rotSpeed)));
}
