// The player's automatic gun turret. Once the police are alerted it looks each frame for the
// first target on the target layer within range, turns toward it and fires the car's weapon:
// one of 13 kinds, each with its fire interval, optional heat model (warm-up, overheating,
// cool-down) and spread from the table below. A shot borrows a bullet of the weapon's kind
// from the bullet pool, aims it and switches it on; the bullet finds the hit.
//
// The interval and the heat run at real-time pace, so bullet time does not slow the gun; with
// the game stopped (time scale 0) the gun holds.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class AudioClip;
class AudioSource;
class Collider;
class LineRenderer;
class Renderer;
}  // namespace eng

class GunControl2 : public eng::Component {
public:
    static constexpr int kWeapons = 13;
    static inline int NPCLayer = 18;

    int playerIndex = 0;
    float yFix = 0;
    std::vector<eng::Handle<eng::Renderer>> shooterMeshes;
    eng::Handle<eng::Transform> bulletStartSpot;
    eng::Handle<eng::GameObject> shootVisualAid;
    eng::Handle<eng::LineRenderer> lineRenderer;
    eng::Handle<eng::AudioSource> weaponAudio;
    eng::AudioClip* cooldownSFX = nullptr;
    eng::AudioClip* windupSFX = nullptr;
    // The shot sound of each weapon, played on shotAudio; a missing clip plays nothing.
    eng::Handle<eng::AudioSource> shotAudio;
    std::vector<eng::AudioClip*> shotSFX;
    uint32_t mask = eng::LayerMask::Bit(18);
    float shootDistance = 17;

    float aimX = 0, aimY = 0;
    eng::Vector3 relativePos;
    bool enemyFound = false;
    int gunType = 0;
    int previousGunType = 0;
    float fireRate = 0.45f;
    float lastShot = 0;
    float gunTemperature = 0;
    bool coolingDown = false;
    float overheatingSpeed = 1.15f, coolingSpeed = 0.95f;
    float unsharpFactor = 3;
    bool laserSight = false;
    eng::Handle<eng::GameObject> gunHeatUp, gunCoolDown;

    std::array<std::string, kWeapons> debugNames{"Pistol",         "Shotgun",      "Minigun",
                                                 "Sniper rifle",   "Grenades",     "Bazooka",
                                                 "Submachine gun", "Sawed-off Shotgun", "Flamethrower",
                                                 "Heavy pistol",   "Assault Rifle", "Laser Gun",
                                                 "Lazy"};
    std::array<float, kWeapons> fireRates{0.462f, 2.3f, 0.151f, 1.5f, 1.6f, 0.8f, 0.183f,
                                          2.2f,   0.093f, 0.7f, 0.092f, 0.094f, 1.5f};
    std::array<float, kWeapons> minTemp{0, 0, 0.81f, 1.5f, 0, 0.8f, 0.085f, 0, 0.75f, 0.7f, 0.15f, 0.75f, 1.5f};
    std::array<float, kWeapons> maxTemp{5.2f, 4, 4, 1.55f, 4, 0.85f, 1.5f, 4, 4, 0.75f, 0.7f, 4, 1.55f};
    std::array<float, kWeapons> overheatingSpeeds{1.05f, 1.15f, 1.15f, 1.15f, 1.15f, 1.15f, 1.375f,
                                                  1.15f, 1.15f, 1.15f, 1.5f,  1.15f, 1.15f};
    std::array<float, kWeapons> coolingSpeeds{2.95f, 1.35f, 0.95f, 10, 0.95f, 5, 1.4f, 0.95f, 0.95f, 10, 1.2f, 0.95f, 10};
    std::array<float, kWeapons> unsharpFactors{16, 3, 10, 1.5f, 2, 2, 13, 4, 3, 9, 6, 2, 2};
    std::array<bool, kWeapons> canOverheat{false, true, true, true, false, true, true,
                                           true,  true, true, true, true,  true};
    std::array<bool, kWeapons> laserSights{false, false, false, true,  false, false, false,
                                           false, false, false, false, false, false};

    // Weapons that hold their fire until warm.
    static bool WarmUpGated(int weapon);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void GetGunType();
    void AutoAim();
    void Shoot();
    void GunHeating(bool raiseTemperature);
    void CancelShooting();
    void ShooterVisibility(bool status);
    void GunHeatUpVisibility(bool status);
    void GunCoolDownVisibility(bool status);
    void HideLaser();
    void Aim();
    void DrawLaser(eng::Vector3 start, eng::Vector3 dir);
    void ResetGunTemperature();
    void DebugTestGuns();

private:
    void Turn();
    eng::Vector3 Muzzle() const;
    // The frame's real duration; heat and intervals keep that pace in bullet time.
    static float RealFrame();
    void PlayClip(eng::AudioClip* clip, bool switchWhilePlaying);
    std::vector<eng::Collider*> found_;
};
