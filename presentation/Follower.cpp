/*
 * Moves a camera rig after the player's car, holds the camera at a set distance and turns it
 * toward the car. Update looks after the target, the options and the speed judgement, while
 * FixedUpdate moves the rig, then the distance, the rotation and the tilt. A repeating ray check
 * decides whether the car is hidden. They work together through fields: `wantedPos` from follow is
 * what RotateCam looks at, `holdStill` suspends the distance changes and `moveAbove` picks the
 * tilt angle.
 */
#include "presentation/Follower.h"

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "game/GameManager.h"
#include "presentation/CameraDistance.h"

namespace {
constexpr int kPlayerCarLayer = 16;
constexpr int kBridgeLoadLayer = 19;
constexpr float kLiftWhenDrowned = 10;
constexpr float kCheckStart = 1, kCheckPeriod = 0.3f;
constexpr float kHoldSpeedKmh = 40;
constexpr float kRayLength = 600;
const eng::Name kCheck("CheckTargetVisibility");

GameManager* round() { return GameManager::Instance.get(); }

eng::Vector3 playerVelocity() {
    GameManager* gm = round();
    return gm ? gm->getPlayerVelocity() : eng::Vector3::zero();
}

// A vector of almost no length has no usable direction, so it gives zero; a car at rest then adds
// no look-ahead.
eng::Vector3 unitOrZero(eng::Vector3 v) { return v.magnitude() > 1e-5f ? v.normalized() : eng::Vector3::zero(); }

// What the round object's camera distance reads as: clamped, and the clamp stored back.
float cameraDistanceOf(GameManager& gm) {
    gm.cameraDist = ClampCameraDistance(gm.cameraDist);
    return gm.cameraDist;
}
}  // namespace

eng::Quaternion Follower::TiltAngle(float degrees) { return eng::Quaternion::AngleAxis(degrees, eng::Vector3::forward()); }

void Follower::readCameraOptions() {
    if (GameManager* gm = round()) {
        defaultAngle = TiltAngle(gm->cameraAngle);
        maxCameraDistance = cameraDistanceOf(*gm);
    }
    // Keeps the far distance above the near one, with or without a round object: a minimum of 20
    // and a maximum of 15 give 30.
    if (maxCameraDistance <= minCameraDistance) maxCameraDistance = minCameraDistance + 10;
}

void Follower::Awake() { readCameraOptions(); }

void Follower::Start() {
    if (!cameraTiltRoot) cameraTiltRoot = transform();
    if (!rayOrigin) rayOrigin = myCamera;
    minStillTime = 0;
    currentAngle = defaultAngle;
    qTo = cameraTiltRoot->rotation();
    if (GameManager* gm = round(); gm && gm->playerTransform) target = gm->playerTransform;
    InvokeRepeating(kCheck, kCheckStart, kCheckPeriod);

    eng::Transform* car = target.get();
    // With no car yet, FindTarget keeps looking from Update and places the rig through Initialize.
    if (!car) return;
    if (!car->gameObject()->GetComponent<eng::Rigidbody>()) car->gameObject()->AddComponent<eng::Rigidbody>();
    wantedPos = car->position();
    transform()->setPosition(wantedPos);
    cameraTiltRoot->setRotation(defaultAngle);
    if (eng::Transform* cam = myCamera.get(); cam && cam->position() != car->position()) cam->LookAt(car);
}

void Follower::FindTarget() {
    GameManager* gm = round();
    if (target || !gm || !gm->playerTransform) return;
    target = gm->playerTransform;
    Initialize();
}

void Follower::Initialize() {
    if (!target) return;
    // The rig jumps straight to its place, so a newly found car is not approached from far away.
    wantedPos = target->position() + unitOrZero(playerVelocity()) * zOffset;
    transform()->setPosition(wantedPos);
    // FixedUpdate does nothing while this is false.
    fixedtime = true;
}

void Follower::Update() {
    GameManager* gm = round();
    // After game over a lost target is not replaced, but one still held goes on being followed.
    if (!gm || !gm->gameOver) FindTarget();
    if (!target) return;
    readCameraOptions();
    TargetMagnitude();
}

void Follower::TargetMagnitude() {
    float dt = eng::Time::deltaTime();
    eng::Vector3 now = target->position();
    // A paused frame has no length: the speed it would give is no speed at all, so the
    // last judgement stands.
    if (dt <= 0) return;
    // Metres per second times 3.6 is km/h: 0.2 units in 0.02 seconds give 36.
    targetMagnitude = eng::Vector3::Distance(now, targetPrevPos) * 3.6f / dt;
    targetPrevPos = now;
    float clock = eng::Time::time();
    if (clock > waitTime) holdStill = false;
    if (holdStill) return;
    // Crossing 40 km/h either way, say from 38 to 42, starts a hold. The return above then keeps
    // `waitTime` fixed, so the hold ends `minStillTime` after the crossing, and a speed wavering
    // round the limit does not restart it every frame.
    if ((targetMagnitude > kHoldSpeedKmh) != (targetPrevMagnitude > kHoldSpeedKmh)) holdStill = true;
    targetPrevMagnitude = targetMagnitude;
    waitTime = clock + minStillTime;
}

void Follower::FixedUpdate() {
    if (!fixedtime || !target) return;
    float step = eng::Time::deltaTime();
    follow(step);
    if (!holdStill) AutoDistanceCam();
    RotateCam();
    tilt(step);
}

void Follower::follow(float step) {
    GameManager* gm = round();
    if (gm && gm->gameOver) {
        // `wantedPos` is not renewed after game over, so the rig glides to the last one. The
        // falling `cameraDistSpeed` brings AutoDistanceCam gently to a stop.
        float f = eng::Mathf::Clamp01(step);
        zOffset = eng::Mathf::Lerp(zOffset, 0, f);
        cameraDistSpeed = eng::Mathf::Lerp(cameraDistSpeed, 0, f);
    } else {
        eng::Vector3 v = playerVelocity();
        // The look-ahead grows with speed up to 10 units: with a multiplier of 0.5, a speed of 12
        // gives 6 and a speed of 30 gives 10, not 15.
        zOffset = eng::Mathf::Clamp(v.magnitude() * zOffsetMultiplier, 0.0f, 10.0f);
        wantedPos = target->position() + unitOrZero(v) * zOffset;
    }
    eng::Vector3 goal = wantedPos;
    // Only the local goal is raised. `wantedPos` stays at its own height, so RotateCam still looks
    // down at it.
    if (gm && gm->playerDrowned) goal += eng::Vector3::up() * kLiftWhenDrowned;
    transform()->setPosition(eng::SmoothDamp(transform()->position(), goal, velocity, smoothFollowSpeed,
                                             eng::Mathf::Infinity, step));
}

void Follower::AutoDistanceCam() {
    eng::Transform* cam = myCamera.get();
    if (!cam || !target) return;
    float step = eng::Time::deltaTime();
    eng::Vector3 car = target->position();
    eng::Vector3 d = unitOrZero(cam->position() - car);
    // Each step closes a share of the gap along the line from car to camera, so the viewing
    // direction is kept. With `alkuHidastus` 1, speed 10 and a step of 0.02 the share is 0.02.
    float f = eng::Mathf::Clamp01(alkuHidastus * step * cameraDistSpeed * 0.1f);
    cam->setPosition(eng::Vector3::Lerp(cam->position(), car + d * maxCameraDistance, f));
}

void Follower::RotateCam() {
    float step = eng::Time::deltaTime();
    // This factor weakens both the distance and the rotation steps until it nears 1. At a step of
    // 0.02 it covers one percent of what remains.
    if (alkuHidastus < 1) alkuHidastus = eng::Mathf::Lerp(alkuHidastus, 1, eng::Mathf::Clamp01(0.5f * step));
    eng::Transform* cam = myCamera.get();
    if (!cam) return;
    // Two equal points give no direction to look in, so the previous `qTo` stays in force.
    if (wantedPos != cam->position()) qTo = eng::Quaternion::LookRotation(wantedPos - cam->position(), eng::Vector3::up());
    cam->setRotation(eng::Quaternion::Slerp(cam->rotation(), qTo, step * smoothRotSpeed * alkuHidastus));
}

void Follower::tilt(float step) {
    currentAngle = moveAbove ? aboveAngle : defaultAngle;
    // Back to the preset angle faster than away from it.
    float degreesPerSecond = currentAngle == defaultAngle ? 19.0f : 13.0f;
    eng::Transform* node = cameraTiltRoot ? cameraTiltRoot.get() : transform();
    node->setRotation(eng::Quaternion::RotateTowards(node->rotation(), currentAngle, degreesPerSecond * step));
}

void Follower::CheckTargetVisibility() {
    float clock = eng::Time::time();
    // Start sets the hold to 0, so until the clock passes 1.5 a crossing of the speed limit holds
    // the distance for hardly more than a frame.
    if (clock > 1.5f) minStillTime = 1;
    GameManager* gm = round();
    eng::Transform* origin = rayOrigin ? rayOrigin.get() : myCamera.get();
    if (!target || !myCamera || !origin || clock < waitTimeAbove || (gm && gm->gameOver)) return;
    eng::RaycastHit hit;
    eng::Vector3 from = origin->position();
    // Triggers count as hits too, as far as the mask lets them. A ray that meets nothing leaves
    // the last judgement as it was.
    if (!eng::Physics::Raycast(from, target->position() - from, hit, kRayLength, rayMask,
                               eng::QueryTriggerInteraction::Collide))
        return;
    int layer = hit.collider ? hit.collider->gameObject()->layer() : -1;
    if (layer == kPlayerCarLayer || layer == kBridgeLoadLayer) {
        obscuredInARow = 0;
        moveAbove = false;
    } else if (++obscuredInARow >= 2) {
        moveAbove = true;
    }
    if (gm) gm->playerVisibility = !moveAbove;
}

// One call is one step, so the caller has to repeat it. The share of the gap closed by each step
// itself eases toward 0.1, which lets the zoom change pace gradually. A drowned car is left out,
// since follow lifts the rig for it.
void Follower::GameOverZoom() {
    GameManager* gm = round();
    eng::Transform* cam = myCamera.get();
    if (!cam || !target || (gm && gm->playerDrowned)) return;
    float step = eng::Time::deltaTime();
    lerpedCloseUp = eng::Mathf::Lerp(lerpedCloseUp, 0.1f, eng::Mathf::Clamp01(step));
    eng::Vector3 car = target->position();
    eng::Vector3 d = unitOrZero(cam->position() - car);
    cam->setPosition(eng::Vector3::Lerp(cam->position(), car + d * minCameraDistance, lerpedCloseUp));
}

REGISTER_COMPONENT(Follower) {
    t.field("myCamera", &Follower::myCamera);
    t.field("cameraTiltRoot", &Follower::cameraTiltRoot);
    t.field("rayOrigin", &Follower::rayOrigin);
    t.field("rayMask", &Follower::rayMask);
    t.field("target", &Follower::target);
    t.field("zOffset", &Follower::zOffset);
    t.field("zOffsetMultiplier", &Follower::zOffsetMultiplier);
    t.field("smoothFollowSpeed", &Follower::smoothFollowSpeed);
    t.field("smoothRotSpeed", &Follower::smoothRotSpeed);
    t.field("fixedtime", &Follower::fixedtime);
    t.field("minStillTime", &Follower::minStillTime);
    t.field("minCameraDistance", &Follower::minCameraDistance);
    t.field("maxCameraDistance", &Follower::maxCameraDistance);
    t.field("cameraDistSpeed", &Follower::cameraDistSpeed);
    t.field("waitTimeAbove", &Follower::waitTimeAbove);
    t.field("defaultAngle", &Follower::defaultAngle);
    t.field("aboveAngle", &Follower::aboveAngle);
    t.field("alkuHidastus", &Follower::alkuHidastus);
    t.field("lerpedCloseUp", &Follower::lerpedCloseUp);
    // InvokeRepeating asks for the check by the name in `kCheck`, so the two strings must stay the
    // same.
    t.op("CheckTargetVisibility", &Follower::CheckTargetVisibility);
    t.op("FindTarget", &Follower::FindTarget);
    t.op("Initialize", &Follower::Initialize);
    t.op("SetTarget", &Follower::SetTarget);
    t.op("ResetCam", &Follower::ResetCam);
    t.op("GameOverZoom", &Follower::GameOverZoom);
}
