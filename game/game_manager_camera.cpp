// The chase camera's registration and options, the screen shake on "shakeLayer", and the
// target compass: its modes and the angle of the on-screen arrow.
#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/data/settings.h"
#include "engine/render/camera.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "presentation/CameraDistance.h"
#include "presentation/Shake.h"

using namespace eng;

namespace {
constexpr double kRadToDeg = 57.29578;
constexpr double kParallelLimit = 1e-15;

// The Shake of "shakeLayer", kept once found; looked for again on every call until it is.
Shake* shakeOf(Handle<Shake>& cached) {
    if (Shake* shake = cached.get()) return shake;
    GameObject* layer = GameObject::Find("shakeLayer");
    Shake* shake = layer ? layer->GetComponent<Shake>() : nullptr;
    if (shake) cached = shake;
    return shake;
}
}  // namespace

void GameManager::RegisterChaseCamera(GameObject* camera) {
    if (!camera) return;
    tChaseCamera = camera;
    tChaseCameraRoot = camera->transform()->root()->gameObject();
    cChaseCamera = camera->GetComponent<Camera>();
}

Camera* GameManager::getChaseCamera() const { return cChaseCamera.get(); }

Camera* GameManager::getCamera() const {
    if (thirdPersonMode) return cChaseCamera.get();
    return Camera::main();
}

float GameManager::getCameraDist() {
    cameraDist = ClampCameraDistance(cameraDist);
    return cameraDist;
}

void GameManager::setCameraAngle(float angle) {
    MyDebug::Log("camera angle ", angle);
    cameraAngle = angle;
}

void GameManager::CameraSetting(int setting) {
    MyDebug::Log("camera setting ", setting);
    cameraSetting = setting;
}

void GameManager::setThirdPersonMode(bool on) {
    thirdPersonMode = on;
    PlayerPrefs::SetInt("ThirdPersonMode", on ? 1 : 0);
}

void GameManager::ScreenShake(int power) {
    if (Shake* shake = shakeOf(mainCamShake)) shake->ShakeMe(power);
}

void GameManager::ScreenShake(float power, float duration) {
    if (Shake* shake = shakeOf(mainCamShake)) shake->ShakeMe(power, duration);
}

void GameManager::Compass(bool on) {
    currentCompass = on;
    PlayerPrefs::SetInt("CompassToggle", on ? 1 : 0);
    if (!on) currentCompassDir = 0;
}

void GameManager::setCompassDir(int mode) {
    const int modes = static_cast<int>(compassDir.size());
    if (modes == 0) return;
    if (mode < 0) mode = modes - 1;
    if (mode >= modes) mode = 0;
    currentCompassDir = mode;
    Compass(mode > 0);
    // Compass(false) clears the mode, which is already 0 then; mode 0 is OFF.
    currentCompassDir = mode;
    MyDebug::Log("COMPASS DIR: ", strCompassDir());
}

std::string GameManager::strCompassDir() const {
    if (currentCompassDir < 0 || currentCompassDir >= static_cast<int>(compassDir.size())) return "N/A";
    return compassDir[static_cast<size_t>(currentCompassDir)];
}

float GameManager::getUICompassAngle() {
    const Transform* reference = nullptr;
    if (GameObject* cam = tChaseCamera.get()) reference = cam->transform();
    else reference = playerTransform.get();
    const Vector3 forward = reference ? reference->forward() : Vector3::forward();
    playerForward = Vector3(forward.x, 0, forward.z);
    const Vector3 car = getPlayerCurrentPos();
    // Doubles: a target kilometres away must not lose the sign test to rounding.
    const double dx = currentTargetPos.x - car.x, dz = currentTargetPos.z - car.z;
    const double fx = playerForward.x, fz = playerForward.z;
    const double n = std::sqrt((dx * dx + dz * dz) * (fx * fx + fz * fz));
    if (n < kParallelLimit) return 0;
    const double angle = std::acos(std::clamp((dx * fx + dz * fz) / n, -1.0, 1.0)) * kRadToDeg;
    // A target to the right of the reference reads negative (+X right, +Z forward), so the
    // screen arrow, which turns anticlockwise for positive angles, swings toward it.
    return static_cast<float>(dx * fz - dz * fx > 0 ? -angle : angle);
}
