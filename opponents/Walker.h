// A pedestrian: strolls from one pedestrian waypoint (tagged "Waypoint") to the next on the
// nav mesh, or wanders at random where there are none, sidesteps what its two feeler rays
// find, and runs for 3 s when alarmed. Hit by a car, shot or blown up it turns into a
// ragdoll copy of itself; run over by the player's car it screams an alarm to the people
// round it and calls the police.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "engine/render/texture.h"

namespace eng {
class Animation;
class NavMeshAgent;
class Renderer;
class Rigidbody;
}  // namespace eng

class CurrentVisibility;

class Walker : public eng::Component {
public:
    eng::Handle<eng::NavMeshAgent> navigator;
    eng::Handle<CurrentVisibility> currentVisibility;
    bool seekWaypoints = true;
    int rayMask = 0;
    eng::TemplateRef ragdoll;
    // Made where the player's car ran the pedestrian over, and only then: it carries the
    // round's money penalty, which deaths under traffic or in a fall never charge.
    eng::TemplateRef playerKillPrefab;

    eng::Handle<eng::Animation> anim;
    eng::Handle<eng::Rigidbody> rb;
    std::string idleAnim = "driver_idle", walkAnim = "driver_walk", jogAnim = "driver_jog", runAnim = "driver_run";
    float walkSpeed = 2.55f;
    float runSpeed = 12;
    float runTime = 0;
    bool running = false;
    bool aimlessWanderer = false;
    std::vector<eng::Handle<eng::GameObject>> possibleWaypoints;
    eng::Handle<eng::Transform> myGoal, lastGoal, secondLastGoal;
    eng::Handle<eng::GameObject> goalGO;
    bool arrived = false;
    float range = 10;
    eng::Vector3 randomPos;
    bool temporaryWandering = false;
    float wanderEnd = 0;
    float rayAngle = 0.7f;
    std::vector<float> rayLengthLeft{1.6f, 9, 5, 7, 3};
    std::vector<float> rayLengthRight{1.5f, 7, 9, 5, 2};
    int index = 0;
    float avoidanceRate = 0.07f;
    float lastAvoidance = 0;
    float avoidDelay = 0;
    bool left = false, right = false;
    eng::Handle<eng::Renderer> curVisRend;
    eng::TexturePtr myPaint;
    bool bump = false;
    bool killedByPlayer = false;
    float myLifeTime = 0;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    // The start-up; a posing figure turned pedestrian runs it itself, once.
    void StartUp();
    eng::Vector3 RandomArea(float x, float z) const;
    void Wander();
    void ChangeTarget();
    void Alert();
    void GotShot(int shotDamage);
    void GotHit(int damage);
    void Bump();

private:
    eng::Transform* nearestWaypoint() const;
    void sendToGoal();
    void wanderFor(float seconds);
    void feel();
    void fade(const std::string& clip, float seconds);
    void contact(const eng::Collider* other);
    bool started_ = false;
};
