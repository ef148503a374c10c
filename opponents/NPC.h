// The brain of every computer-driven car: police, raiders, civilians on waypoint chains and
// the player's helper. It drives the car model only through its control inputs, as the
// player controller does. A navigation agent on the child "Navigator" finds the way: it gets
// a goal near the target whenever that goal moves on, and its desired velocity becomes
// steering. On top of that come two obstacle rays, a throttle and brake policy per kind,
// direct turning of the body when the car is badly aligned or sees its target, backing up
// when stuck, the reset of a car that stays stuck, the removal of police cars left far
// behind unseen, and the gun's permission to fire.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class NavMeshAgent;
class Rigidbody;
}  // namespace eng
class CarControl;
class GunControl;
class Hitpoints;
class CurrentVisibility;

class NPC : public eng::Component {
public:
    enum class NPCType : int { Cop = 0, Raider = 1, Civilian = 2, Helper = 3 };

    float myLifeTime = 0;
    eng::Handle<CarControl> carCtrl;
    eng::Handle<GunControl> gunCtrl;
    eng::Handle<Hitpoints> myHitpoints;
    eng::Handle<eng::Transform> target;
    eng::Vector3 randomPos;
    float randomPosi = 0;
    eng::Handle<eng::NavMeshAgent> navigator;
    eng::Handle<eng::GameObject> navigatorObject;
    float navigatorRad = 2.5f;
    float navigatorSpeed = 1;
    bool steerAmplifier = false;
    bool blind = false;
    bool nonShooter = false;
    bool tryAvoidObstacles = true;
    bool close = false;
    bool onShootingRange = false;
    eng::Vector3 dirToTarget{0, 0, 1};
    float followDistance = 2;
    bool slowDownClose = false;
    int noSlowingDownAfterWave = 5;
    float amplifiedRotSpeed = 10;
    float initAmplifiedRotSpeed = 10;
    int shootAfterWave = 10;
    float shootDistance = 10;
    float brakeTime = 0;
    float stoppedTime = 0;
    float reverseTime = 0;
    float lookDot = 0;
    float steerDot = 0;
    int sideFactor = 0;     // 0 none, 1 right, 2 left
    int forwardFactor = 0;  // 0 none, 1 behind, 2 ahead
    int factorLength = 6;
    bool helper = false;
    float stopTimeReverse = 2;
    float reverseAttemptTime = 1;
    int resetReverseCount = 1;
    int reverseAttempts = 0;
    eng::Vector3 targetVelocity;
    eng::Handle<eng::Rigidbody> targetRB;
    float targetAngleMin = 0.6f;
    float targetAngleMax = 0.9f;
    float turnSpeed = 1.85f;
    float initTopSpeedKMH = 0;
    // The car waits, parked, until woken; the car model skips its ground probe meanwhile.
    bool sleeping = false;
    eng::Handle<CurrentVisibility> currentVisibility;
    float avoidanceRate = 0.33f;
    float lastAvoidance = 0;
    NPCType npcType = NPCType::Cop;
    float navStoppingDistance = 0.1f;
    bool navAutoBraking = false;
    float beenStuckTime = 0;
    eng::Handle<eng::GameObject> debugItem;
    float startingTime = 0;
    float remainingDistance = 999;
    bool left = false;
    bool right = false;
    std::string leftObstacleGO;
    std::string rightObstacleGO;
    uint32_t rayMask = 0;  // layers the obstacle rays hit; nothing until scene data says
    float rayLength = 14;
    float rayAngle = 0.25f;
    eng::Vector3 desiredVelocity2D;
    float kaasutus = 1;
    float enemyMinimumThrottle = 0.3f;
    float civilianMinimumThrottle = 0.4f;
    float throttleRate = 0.94159f;
    float lastThrottle = 0;
    bool usingRandomThrottle = false;
    bool pausedThrottle = false;
    int pathID = 0;
    // A pooled traffic car leaves the road once it is far from the player and out of view,
    // so that its pool can put it back near the player (set by the pool).
    bool leavesFarUnseen = false;

    void SeekTarget();
    void ChangeTarget(eng::Transform* nextTarget);
    void TeleportTarget(eng::Transform* nextTarget);
    void ResetNavi();
    void setID(int id) { pathID = id; }
    int getID() const { return pathID; }
    // Wakes the car and points it at the player; a police car alerts the police.
    void Alert();
    void SetAvoidance(bool on) { tryAvoidObstacles = on; }
    void SetBlindness(bool on) { blind = on; }
    eng::GameObject* FindClosestTarget(const std::string& tag) const;
    // The civilian cars switched on, for the traffic markers that look for them.
    static const std::vector<NPC*>& Civilians();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;  // before the car model's own step, which reads what it wrote

private:
    eng::Vector3 pathGoal;  // the goal the agent's path was last asked for

    void TakePlayerAsTarget();
    void SetGoal();
    void AfterFrame();
    void Steer();
    void CheckObstacles();
    void Throttle();
    void CloseRangeRhythm();
    void Brake();
    void AmplifiedSteering();
    void StuckKill();
    void ResetCar();
    eng::Routine ResetRoutine();
    bool TargetInSight() const;
    bool Visible() const;
    bool RayCounts(eng::Vector3 origin, eng::Vector3 direction, std::string& hitName) const;
    void CheckWayAhead(eng::Vector3 origin, eng::Vector3 r);
    void MakeNavigator();
    void MakeDebugItem();
    void MoveDebugItem();
};
