// An officer or a raider on foot: chases the player's car on the nav mesh, running while
// the car is more than 15 m away. Raiders sleep until the raiders are alerted; both stand
// still while no camera sees them. They die like pedestrians; run over by the player, an
// officer calls the police and a raider the raiders.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class Animation;
class NavMeshAgent;
class Rigidbody;
}  // namespace eng

class CurrentVisibility;

class WalkerCop : public eng::Component {
public:
    enum class WalkerType : int { Cop = 0, Raider = 1 };

    WalkerType walkerType = WalkerType::Cop;
    bool sleeping = false;
    eng::Handle<eng::NavMeshAgent> navigator;
    eng::Handle<CurrentVisibility> currentVisibility;
    eng::TemplateRef ragdoll;
    eng::TemplateRef exploPrefab;
    eng::Handle<eng::Transform> myGoal;
    float runTime = 0;
    bool running = false;

    eng::Handle<eng::Animation> anim;
    eng::Handle<eng::Rigidbody> rb;
    std::string idleAnim = "driver_idle", walkAnim = "driver_walk", jogAnim = "driver_jog", runAnim = "driver_run";
    float walkSpeed = 3.5f;
    float runSpeed = 12;
    bool bump = false;
    bool killedByPlayer = false;
    float myLifeTime = 0;
    bool playerFound = false;
    bool arrived = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    void FindPlayer();
    void Alert();
    void GotShot(int shotDamage);
    void GotHit(int damage);
    void Kill();

private:
    bool seen() const;
    void hold();
    void contact(const eng::Collider* other);
    void die();
};
