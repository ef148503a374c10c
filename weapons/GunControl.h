// The gun of every non-player shooter: police and raider cars, the helper car, the
// helicopter, static shooters and officers. Its owner decides when it may shoot
// (licenseToKill) and, for the helicopter, where it aims; the gun aims at the player's car
// (a helper gun at the first target in its radius), keeps an optional heat model and a
// per-wave fire interval, and fires the round's enemy bullets from the bullet pool (a helper
// gun fires the player's pooled bullets). It runs on game time, so bullet time slows it.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class AudioClip;
class AudioSource;
class Collider;
class Renderer;
}  // namespace eng

class GunControl : public eng::Component {
public:
    int gunType = 0;
    bool licenseToKill = false;
    bool helicopter = false;
    bool helper = false;
    bool manualFireRate = false;
    float fireRate = 0.25f;
    float maxFireRate = 0.1f;
    float shootDistance = 10;
    uint32_t mask = eng::LayerMask::Everything;
    float unsharpUpDown = 0.05f;
    float unsharpLeftRight = 0.06f;
    std::vector<eng::Handle<eng::Renderer>> shooterMeshes;
    bool canOverheat = false;
    float minTemperature = 0.72f;
    float maxTemperature = 2;
    float gunTemperature = 2;
    bool coolingDown = false;
    float overheatingSpeed = 1.9f, coolingSpeed = 0.8f;
    eng::Vector3 relativePos;
    float aimX = 0, aimY = 0;
    float lastShot = 0;
    eng::Vector3 bulletStartPoint;
    eng::Vector3 fwd = eng::Vector3::forward();
    float leftRightRecoil = 0;
    bool cancelShooting = false;
    // The shot sound, played on shotAudio; a missing clip plays nothing.
    eng::Handle<eng::AudioSource> shotAudio;
    eng::AudioClip* shotSFX = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void NPCSettings();
    void Aim();
    void AimClosestEnemy();
    void Shoot();
    void GunHeating(bool raiseTemperature);
    void GunShaking();
    void LicenseToKill(bool status) { licenseToKill = status; }
    eng::Vector3 getRaycastPoint() const;

private:
    void ShowMeshes(bool on);
    eng::GameObject* TakeBullet();
    std::vector<eng::Collider*> found_;
};
