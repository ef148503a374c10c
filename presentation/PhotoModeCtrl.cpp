/*
 * Flies a free camera round the player's car in photo mode. Update turns it toward the car and
 * moves a wanted position from the pad input, and LateUpdate eases the camera there. All motion
 * uses unscaled time, so it goes on while game time is slowed or stopped. The distance and height
 * limits found in one frame decide which moves the next allows. PrepareFolder sets the folder,
 * name and count that TakePhoto builds on, so it has to run first.
 */
#include "presentation/PhotoModeCtrl.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/devices/input.h"
#include "engine/physics/queries.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"
#include "presentation/SoundManager.h"

using namespace eng;

REGISTER_COMPONENT(PhotoModeCtrl) {
    t.field("minDist", &PhotoModeCtrl::minDist);
    t.field("maxDist", &PhotoModeCtrl::maxDist);
    t.field("minHeight", &PhotoModeCtrl::minHeight);
    t.field("lookSpeed", &PhotoModeCtrl::lookSpeed);
    t.field("moveSpeed", &PhotoModeCtrl::moveSpeed);
    t.field("forwardAxis", &PhotoModeCtrl::forwardAxis);
    t.op("Fov", &PhotoModeCtrl::Fov);
    t.op("AddFog", &PhotoModeCtrl::AddFog);
    t.op("PrepareFolder", &PhotoModeCtrl::PrepareFolder);
}

namespace {
float realDelta() { return Time::unscaledDeltaTime(); }
std::string without(std::string s, char c) {
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
    return s;
}
}  // namespace

void PhotoModeCtrl::Start() {
    myCam = GetComponent<Camera>();
    // Starts from the present place, so the first LateUpdate has nothing to catch up with.
    wantedPos = transform()->localPosition();
    wantedRot = transform()->rotation();
    SendMessage("DisableMotionBlur");
    weAreInEditor = false;
}

void PhotoModeCtrl::Update() {
    GameManager* gm = GameManager::Instance.get();
    Transform* car = gm ? gm->getPlayerTransform() : nullptr;
    if (!car) return;
    if (!target) target = car;
    Transform* me = transform();

    // Slides the look point along the car's length, at most 10 ahead of or behind its position.
    forwardAxis = std::clamp(forwardAxis, -10.0f, 10.0f);
    const Vector3 lookPoint = car->position() + car->forward() * forwardAxis;
    const Vector3 toLook = lookPoint - me->position();
    if (toLook.sqrMagnitude() > 1e-6f)
        me->setRotation(Quaternion::Slerp(me->rotation(), Quaternion::LookRotation(toLook), lookSpeed * realDelta()));

    GamepadManager* pads = GamepadManager::Instance.get();
    const float backward = pads ? pads->PhotoModeMoveBackward() : 0;
    const float forward = pads ? pads->PhotoModeMoveForward() : 0;
    const float vertical = pads ? pads->PhotoModeVertical() : 0;
    const float sideways = pads ? pads->PhotoModeRotate() : 0;
    const Vector3 up = Vector3::up();
    // The limits were set at the end of the last frame, so the wanted position can pass a bound by
    // one step. After that only the moves leading further out are blocked, and the way back stays
    // open.
    if (!distLimit) {
        wantedPos -= me->forward() * moveSpeed * backward;
        if (vertical > 0) wantedPos += up * moveSpeed;
    }
    if (!closeLimit) wantedPos += me->forward() * moveSpeed * forward;
    RaycastHit below;
    // Looks 5 along the camera's own down axis, so a tilted camera checks at a slant; any hit
    // blocks lowering.
    const bool obstacle = Physics::Raycast(me->position(), -me->up(), below, 5);
    if (!obstacle && !heightLimit && vertical < 0) wantedPos -= up * moveSpeed;
    wantedPos += me->right() * moveSpeed * sideways;

    // This is a squared distance, hence the squared bounds below: a maxDist of 20 is compared as
    // 400.
    currDist = (car->position() - wantedPos).sqrMagnitude();
    currHeight = wantedPos.y - car->position().y;
    distLimit = currDist > maxDist * maxDist;
    closeLimit = currDist < minDist * minDist;
    heightLimit = currHeight < minHeight;

    if (weAreInEditor && gm && !gm->isTakingPhoto && pads && pads->Confirm()) StartCoroutine(TakePhoto());
}

void PhotoModeCtrl::LateUpdate() {
    Transform* me = transform();
    // The clamp keeps a slow frame from carrying the camera past the wanted position.
    me->setLocalPosition(Vector3::Lerp(me->localPosition(), wantedPos, std::clamp(smooth * realDelta(), 0.0f, 1.0f)));
}

void PhotoModeCtrl::Fov() {
    GamepadManager* pads = GamepadManager::Instance.get();
    const float aim = pads ? pads->getShootAimX(0) : 0;
    // Left widens the view and right narrows it. Stick values within 0.15 of the centre are
    // ignored, so a resting stick does not drift the zoom.
    if (Input::GetKey(KeyCode::LeftArrow) || aim < -0.15f) wantedFov += fovSpeed;
    else if (Input::GetKey(KeyCode::RightArrow) || aim > 0.15f) wantedFov -= fovSpeed;
    wantedFov = std::clamp(wantedFov, minFov, maxFov);
    // The view eases toward the clamped goal, so currFov trails wantedFov and needs repeated calls
    // to reach it.
    currFov += (wantedFov - currFov) * std::clamp(smooth * realDelta(), 0.0f, 1.0f);
    if (Camera* cam = myCam.get()) cam->fieldOfView = currFov;
}

// The picture has no distance-fog pass; the camera's far plane stands in at the fog's start.
void PhotoModeCtrl::AddFog() {
    // Only ever shortens the view: a far plane of 5000 becomes 1800, one of 1000 stays.
    if (Camera* cam = myCam.get()) cam->farClipPlane = std::min(cam->farClipPlane, 1800.0f);
}

void PhotoModeCtrl::PrepareFolder() {
    // Carries the numbering on from earlier sessions, so names do not start over.
    if (PlayerPrefs::HasKey("ShotsTaken")) count = PlayerPrefs::GetInt("ShotsTaken");
    finalKansio = PlayerPrefs::Folder() + "/" + kansio;
    // Taking an error code keeps a failed folder creation from throwing; an existing folder is no
    // error.
    std::error_code ignored;
    std::filesystem::create_directories(finalKansio, ignored);
    GameManager* gm = GameManager::Instance.get();
    UpgradeManager* um = UpgradeManager::Instance.get();
    const std::string map = gm ? gm->getMapNickname(PlayerPrefs::GetString("CurrentLevel", "")) : "";
    const std::string car = um ? um->getCarNickname(um->currentVehicleIndex) : "";
    // A map called "Old Town" goes in as "OldTown". A missing manager leaves its part empty.
    photoName = "DRAV2_" + without(map, ' ') + "_" + without(car, '*');
}

// The shutter: sound and count only; the picture itself is not written.
Routine PhotoModeCtrl::TakePhoto() {
    GameManager* gm = GameManager::Instance.get();
    if (gm) gm->isTakingPhoto = true;
    if (SoundManager* sm = SoundManager::Instance.get()) sm->PlaySingle(sm->questionSFX);
    co_await WaitForSecondsRealtime(0.08f);
    const std::string name = without(finalKansio + "/" + photoName + "_" + std::to_string(count) + ".png", '*');
    Debug::Log("photo ", name);
    ++count;
    PlayerPrefs::SetInt("ShotsTaken", count);
    co_await WaitForSecondsRealtime(0.04f);
    // Looked up again because the manager may have gone during the waits. The flag stays up for
    // about 0.12 s of real time.
    if (GameManager* after = GameManager::Instance.get()) after->isTakingPhoto = false;
}
