// The damage and death model of every car. Hits (collisions, blasts, hazards, falls) and
// shots (bullets, projectiles) have cooldowns of their own; a counted shot restarts the hit
// cooldown too, so a car under steady fire takes no ram damage. Deaths leave a wreck copy
// (made at the first frame, hidden until then), an explosion and money coins as the car is
// set up to. The player's car never dies by itself here: its hit points go round through
// PC and GameManager, and PC ends the round (see PC.h for the per-frame order).
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

namespace eng {
class Rigidbody;
class BoxCollider;
class CapsuleCollider;
class ParticleSystem;
class Renderer;
}  // namespace eng
class CarControl;

class Hitpoints : public eng::Component {
public:
    enum class AlertMode : int { none = 0, raiders = 1, cops = 2 };

    // ---- Hit points and flags ----
    int hp = 1;
    int initHp = 1;
    int enemyTierHP = 0;  // above 0: the wave's hit points for that enemy tier at every enabling
    bool isPlayer = false;
    bool godmode = false;
    bool deactivated = false;
    bool dead = false;
    bool silentKill = false;
    bool removedQuietly = false;  // taken away unseen by RemoveEnemy: no kill for the tally
    AlertMode alertMode = AlertMode::none;

    // ---- Money ----
    bool giveMoney = false;
    int count = 5;
    int value = 1;
    int valuePerCoin = 1;
    float spawnArea = 3;
    float exploForce = 3000;

    // ---- Loose parts, smoke and flames ----
    std::vector<eng::Handle<eng::Transform>> parts;
    int currentIndex = 0;
    float exploPower = 80;
    eng::Handle<eng::Transform> particleSpot;
    bool disableParticles = false;
    eng::Handle<eng::ParticleSystem> smoke;
    eng::Handle<eng::ParticleSystem> fire;
    float smokeRate = 0;
    float smokeThickness = 0.9187f;
    float maxSmokeRate = 9;
    float flameEmissionRate = 0;
    int igniteFlamesAt = 1;

    // ---- Tipping, cooldowns, falls ----
    bool upsidedown = false;
    float gotStuckTime = 0;
    float minMagnitude = 20;
    float damageRate = 1.25f;
    float lastDamage = 0;
    float gotShotRate = 0.01f;
    float lastShot = 0;
    bool terminalVelocity = false;
    bool drowned = false;
    bool strongKill = false;

    // ---- Wreck ----
    eng::Handle<eng::GameObject> kopio;        // the visible body; its copy becomes the wreck
    eng::Handle<eng::GameObject> duplikaatti;  // the wreck copy
    eng::Handle<eng::Rigidbody> kolRB;
    eng::Handle<eng::BoxCollider> boxCol;
    eng::Handle<eng::CapsuleCollider> capCol;

    // ---- Own parts ----
    eng::Handle<eng::Rigidbody> myRb;
    eng::Handle<CarControl> myCtrl;
    std::vector<eng::Handle<eng::CapsuleCollider>> capCols;
    eng::Handle<eng::Renderer> myMesh;  // the body's renderer; on screen decides hit coins
    bool curVisibility = false;
    std::vector<int> kulmat{-6, 3, -3, 6};
    int n = 0;
    eng::Handle<eng::GameObject> lastCollider;

    // ---- Damage ----
    void GotShot(int damage);
    void GotHit(int damage);
    void InstaKill();
    void TerminalVelocity() { terminalVelocity = true; }
    void FallDamage();
    void PartialFallDamage();
    void Drowned();
    bool DamagePrevented() const;
    void SetDamageTimer();

    // ---- Deaths ----
    void Kill();
    void SilentKill();
    void Disintegrate();
    void RemoveEnemy();
    void Reset();

    // ---- Heals and the player's hit points ----
    void GainHP(int amount);
    void SetupHP();
    void UpdatePlayerHP();

    // Shows a floating text above the body: tiny for the player's car, NPC hit points else.
    void GUIHelper(const std::string& teksti);

    // ---- Engine callbacks ----
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    // Effects (hitpoints_effects.cpp).
    void SetupParticles();
    void VisualDamage(int damage);
    void ThrowParts(int damage);
    void SmokeAfterDamage(float flameRate);
    void ApplyEmission(bool smokeToo, bool flamesToo);
    void SetEmission(float smokeEmission, float flameEmission);
    void StopParticles();
    // Wreck and coins (hitpoints_deaths.cpp).
    void RemoveDuplicate();
    void CreateDuplicate();
    void ActivateDuplicate();
    void ExplodeMoney();
    // One coin worth `coinValue` scattered round the body and pushed away; false when none is free.
    bool DropCoin(int coinValue, float push);
    static void ShowEffect(eng::GameObject* effect, eng::Vector3 at);
    void DeathExplosion(int size);
    void DropMaterials();
    bool PlayerHasLivesLeft() const;
    // Tipping (Hitpoints.cpp).
    void reshuffle();
    void GotStuck();
    void GotFree();
    // Perk cards and the shock effect (hitpoints_damage.cpp).
    bool UpgradeActive(int card) const;
    void ShockEffect();
};
