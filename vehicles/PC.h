// The player's car controller: input to the car's controls, the hit-point hand-off with the
// round object, heals, the stand-still nudge, the anti-helicopter missile and the two
// overlay copies of the body (a blinking red one while hurt, a see-through one while the
// chase camera's view of the car is blocked).
//
// Per-frame order: PC runs before Hitpoints (execution orders -101 and -100, before every
// component on the default order 0), so every drop of Hitpoints.hp since the last frame,
// from contacts in the fixed step and from other components' frame work, reaches
// PlayerDamage before Hitpoints copies the round object's hit points back.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {
class MeshFilter;
class Renderer;
}  // namespace eng
class CarControl;
class Hitpoints;

class PC : public eng::Component {
public:
    eng::Handle<CarControl> carCtrl;
    eng::Handle<Hitpoints> hp;
    eng::TemplateRef crosshairPrefab;
    eng::Handle<eng::GameObject> crosshair;
    float tmpAccel = 0;
    float tmpBrake = 0;
    float tmpSteer = 0;
    float tmpRightStickX = 0;
    float tmpRightStickY = 0;
    bool smoothSteer = true;
    float steerSensibility = 8;
    float gamepadTreshold = 0.15f;
    bool crashed = false;
    int prevHitpoints = 0;
    int damageValue = 0;
    int maxHP = 10;
    float maxStillTime = 4;
    float currentStillTime = 0;
    eng::Handle<eng::MeshFilter> myMesh;
    eng::MaterialPtr copyMat;
    eng::TexturePtr copyTex;
    eng::Handle<eng::GameObject> cc;
    eng::Handle<eng::Renderer> ccRend;
    eng::Handle<eng::GameObject> red;
    eng::Handle<eng::Renderer> redRend;
    float ccRendTimer = 0;
    float nextMissile = 0;
    float missileFireRate = 2.9f;
    float mechanicDelay = 20;
    float lastMechanic = 0;
    eng::Handle<eng::Component> kompassi;

    void Start() override;
    void Update() override;

    void Kontrolli();
    void PlayerDamage();
    void PlayerGainHealth(int amount);
    void PlayerGainHealth() { PlayerGainHealth(1); }
    void PlayerGainHealthPercent(float percent);
    void PlayerHealthRestored();
    void PlayerStillCheck();
    void AutoNudge();
    void ShootHelicopter();
    void ResetPosition();
    void FullRepair();
    void ReportPos();
    void Developer();
    void PlayerLoseHealth();
    void TeleportPosition();
    void Mechanic();
    void Shockwave();
    void BonusHP();
    void Stop();
    void CrosshairVisibility(bool status);
    void LoadCar();
    // Takes the car's painted body for the overlay copies, with the game's see-through look,
    // where scene data left them empty; the level start calls it on the player's car.
    void FitToCar();

private:
    void MakeOverlayCopies();
    void RedCopy();
    void SeeThroughCopy();
    void Heal(int amount);
    // Moves the car, carrying the main camera rig along so the camera does not sweep across.
    void MoveCarTo(eng::Vector3 position);
};
