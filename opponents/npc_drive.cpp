// The after-frame step of the AI driver: closeness and far removal, the stopped counter and
// reversals, steering from the agent's desired velocity, the obstacle rays, the throttle and
// brake policy per kind, amplified steering and the reset of a car that stays stuck.
//
// Timers count the frame's time: a reversal of 1 s lasts 1 s whatever the frame rate.
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/nav/agent.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "opponents/NPC.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"

using namespace eng;

namespace {
const Name kPlayer("Player"), kObstacle("Obstacle");
constexpr float kFarRemovalSqr = 18000;       // about 134.2 m
constexpr float kStoppedSpeed = 0.8f;
constexpr float kGraceLifeTime = 8;
constexpr float kReversingThrottle = 0.5f;    // under the reversal's full brake
constexpr float kDrivesOnSpeed = 3;            // forward speed that ends a run of reversals
constexpr float kSightRange = 100;
constexpr float kNose = 3;                     // m ahead of the car's middle, past its bumper
const Vector3 kAheadHalfExtents{1.0f, 0.3f, 0.1f};  // a car's half width

// Eases `value` toward `goal` by the fraction rate × frame time.
void ease(float& value, float goal, float rate) { value += (goal - value) * Mathf::Clamp01(rate * Time::deltaTime()); }

Vector3 flat(Vector3 v) {
    v.y = 0;
    return v.magnitude() > 1e-5f ? v.normalized() : Vector3{};
}
}  // namespace

void NPC::LateUpdate() { AfterFrame(); }

void NPC::AfterFrame() {
    CarControl* car = carCtrl.get();
    Transform* goalOf = target.get();
    GameManager* gm = GameManager::Instance.get();
    if (!car || !gm || car->crashed || sleeping || !goalOf) return;
    if (NavMeshAgent* agent = navigator.get()) agent->setEnabled(car->groundedWheels > 0);
    if (gm->gameOver) {
        car->accel = 0;
        car->brake = 0;
        return;
    }
    const float dt = Time::deltaTime();
    brakeTime = std::max(0.0f, brakeTime - dt);
    const float d2 = (goalOf->position() - transform()->position()).sqrMagnitude();
    if (npcType != NPCType::Civilian) close = d2 <= followDistance * followDistance;
    if (npcType == NPCType::Cop && d2 > kFarRemovalSqr && !Visible())
        if (Hitpoints* hp = myHitpoints.get()) hp->RemoveEnemy();
    if (leavesFarUnseen && !Visible() &&
        (gm->getPlayerCurrentPos() - transform()->position()).sqrMagnitude() > kFarRemovalSqr) {
        gameObject()->SetActive(false);
        return;
    }
    onShootingRange = !nonShooter && d2 <= shootDistance * shootDistance;

    if (car->velMag < kStoppedSpeed && myLifeTime > kGraceLifeTime && car->grounded) stoppedTime += dt;
    else stoppedTime = 0;
    if (!close) {
        if (((left && right) || stoppedTime > stopTimeReverse) && reverseTime == 0 && myLifeTime > kGraceLifeTime) {
            reverseTime = reverseAttemptTime;
            ++reverseAttempts;
        }
        if (resetReverseCount >= 0 && reverseAttempts > resetReverseCount) ResetCar();
    }
    reverseTime = std::max(0.0f, reverseTime - dt);
    if (reverseTime > 0) {
        // The brake only backs the car up as far as it exceeds the throttle, and a chaser's
        // far throttle is above 1: the throttle is eased off, or the car stays pressed to the
        // wall. Half of it stays, so that the car backs off at half speed, not flat out.
        kaasutus = car->accel = kReversingThrottle;
        Brake();
        return;
    }
    // A car that drives on after backing up has got free: its next reversal starts afresh.
    if (reverseAttempts > 0 && car->localVelocity.z > kDrivesOnSpeed) reverseAttempts = 0;

    Steer();
    bool obstacles = false;
    if (tryAvoidObstacles && Time::time() > startingTime) {
        CheckObstacles();
        obstacles = left || right;
    } else {
        left = right = false;
    }
    car->obstaclesAhead = obstacles;

    const Vector3 v = car->velMag > 1 ? car->vel : transform()->forward();
    lookDot = Vector3::Dot(v, dirToTarget);
    if (lookDot < targetAngleMin) steerAmplifier = true;
    else if (lookDot > targetAngleMax) steerAmplifier = false;

    Throttle();
    Brake();
    if (steerAmplifier) AmplifiedSteering();
    else car->topSpeedKMH = initTopSpeedKMH;
}

void NPC::Steer() {
    CarControl* car = carCtrl.get();
    const Vector3 here = transform()->position(), there = target->position();
    NavMeshAgent* agent = navigator.get();
    if (blind) desiredVelocity2D = there - here;
    else if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) desiredVelocity2D = agent->desiredVelocity();
    desiredVelocity2D.y = 0;
    dirToTarget = desiredVelocity2D.sqrMagnitude() < 1e-10f ? transform()->forward() : desiredVelocity2D.normalized();
    if (left || right || pausedThrottle) return;

    const Vector3 f = flat(transform()->forward()), r = flat(transform()->right());
    steerDot = Vector3::Dot(r, dirToTarget);
    const bool chaser = npcType != NPCType::Civilian;
    const bool inSight = chaser && !close && TargetInSight();
    const float exponent = close || inSight ? 2.0f : 1.0f;
    if (car->localVelocity.z >= -0.1f) {
        car->tmpSteer = (steerDot >= 0 ? 1.0f : -1.0f) * std::pow(std::fabs(steerDot), exponent);
    } else {
        // Rolling backwards: full lock by the side the way lies on.
        float a = r.magnitude() * dirToTarget.magnitude() < 1e-15f ? 0 : Vector3::Angle(r, dirToTarget);
        if (f.z * dirToTarget.x - f.x * dirToTarget.z < 0) a = -a;
        car->tmpSteer = a > targetAngleMin ? -1.0f : a < -targetAngleMin ? 1.0f : -0.4f;
    }
    if (!chaser) return;
    if (close || !inSight || car->underAttack) {
        amplifiedRotSpeed = 0.9f;
        return;
    }
    if (npcType != NPCType::Cop) kaasutus = 1;
    ease(amplifiedRotSpeed, initAmplifiedRotSpeed, 1);
    const Quaternion look = Quaternion::LookRotation(target->position() - here);
    transform()->setRotation(Quaternion::Slerp(transform()->rotation(), look, Time::deltaTime() * amplifiedRotSpeed));
}

bool NPC::TargetInSight() const {
    const Vector3 here = transform()->position();
    RaycastHit hit;
    if (!Physics::Raycast(here + Vector3::up(), target->position() - here, hit, kSightRange,
                          Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) return false;
    Transform* t = hit.collider ? hit.collider->transform() : nullptr;
    return t && t->root() == target->root();
}

bool NPC::RayCounts(Vector3 origin, Vector3 direction, std::string& hitName) const {
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, rayLength, rayMask, QueryTriggerInteraction::Ignore)) return false;
    Transform* t = hit.collider ? hit.collider->transform() : nullptr;
    if (!t) return false;
    Transform* root = t->root();
    if (root == transform()->root()) return false;
    if (npcType != NPCType::Civilian && root->gameObject()->CompareTag(kPlayer)) return false;
    hitName = t->gameObject()->name();
    return true;
}

// The two rays fan out from the car's middle, so a lamp post or a roadblock piece straight in
// its way slips between them until the car is on it. A sweep of the car's width along the way
// it goes (its velocity; its heading when nearly still), from its nose as far as the rays
// reach and the car goes before the next check, finds such props (tagged "Obstacle"); one
// counts for the ray on its side. Walls and cars are left to the rays.
void NPC::CheckWayAhead(Vector3 origin, Vector3 r) {
    CarControl* car = carCtrl.get();
    Vector3 way = car->velMag > 1 ? car->vel : transform()->forward();
    way.y = 0;
    if (way.sqrMagnitude() < 1e-6f) return;
    way = way.normalized();
    RaycastHit hit;
    const float reach = rayLength + car->velMag * avoidanceRate;
    if (!Physics::BoxCast(origin + way * kNose, kAheadHalfExtents, way, hit, Quaternion::LookRotation(way), reach,
                          rayMask, QueryTriggerInteraction::Ignore) ||
        !hit.collider || !hit.collider->gameObject()->CompareTag(kObstacle))
        return;
    const bool onLeft = Vector3::Dot(hit.point - origin, r) < 0;
    (onLeft ? left : right) = true;
    (onLeft ? leftObstacleGO : rightObstacleGO) = hit.collider->gameObject()->name();
}

void NPC::CheckObstacles() {
    if (Time::time() <= lastAvoidance + avoidanceRate) return;
    left = right = false;
    const Vector3 origin = transform()->position() + Vector3::up();
    if (npcType == NPCType::Civilian) close = false;
    const Vector3 f = transform()->forward(), r = transform()->right();
    left = RayCounts(origin, f - r * rayAngle, leftObstacleGO);
    right = RayCounts(origin, f + r * rayAngle, rightObstacleGO);
    if (!left && !right) CheckWayAhead(origin, r);
    CarControl* car = carCtrl.get();
    if (left && !right) car->tmpSteer = 0.7f;
    else if (right && !left) car->tmpSteer = -0.7f;
    lastAvoidance = Time::time();
}

void NPC::Throttle() {
    CarControl* car = carCtrl.get();
    GameManager* gm = GameManager::Instance.get();
    const bool startUp = Time::time() < startingTime;
    const float d2 = (target->position() - transform()->position()).sqrMagnitude();
    const bool hold = close && slowDownClose && gm->currentWave < noSlowingDownAfterWave;
    switch (npcType) {
    case NPCType::Cop:
        if (pausedThrottle) kaasutus = 0;
        else if (usingRandomThrottle) kaasutus = 1;
        else {
            if (startUp || std::fabs(car->tmpSteer) < 0.65f) ease(kaasutus, 1, 5);
            else ease(kaasutus, enemyMinimumThrottle, 2);
            if (d2 > 360) ease(kaasutus, 1.4f, 4);
            if (hold) kaasutus *= 0.24f;
        }
        CloseRangeRhythm();
        break;
    case NPCType::Raider:
        if (startUp || (!steerAmplifier && !close && lookDot >= 0 && car->groundedWheels > 0)) kaasutus = 1;
        else ease(kaasutus, enemyMinimumThrottle, 4);
        break;
    case NPCType::Civilian:
        if (startUp || (car->groundedWheels > 0 && !left && !right)) kaasutus = 1;
        else ease(kaasutus, civilianMinimumThrottle, 4);
        break;
    case NPCType::Helper:
        if (startUp || std::fabs(car->tmpSteer) < 0.65f) ease(kaasutus, 1, 5);
        else ease(kaasutus, enemyMinimumThrottle, 2);
        if (d2 > 324) ease(kaasutus, 1.5f, 4);
        if (hold) kaasutus *= 0.2f;
        break;
    }
    car->accel = kaasutus;
}

void NPC::CloseRangeRhythm() {
    GameManager* gm = GameManager::Instance.get();
    const float now = Time::time();
    if (gm->currentWave < 6 || now <= lastThrottle + throttleRate) return;
    CarControl* car = carCtrl.get();
    if (!close) {
        usingRandomThrottle = pausedThrottle = false;
        car->setTurbo(false);
        lastThrottle = now;
    } else if (usingRandomThrottle) {
        // The burst ends in a pause of two periods.
        usingRandomThrottle = false;
        pausedThrottle = true;
        car->setTurbo(false);
        kaasutus = 0;
        lastThrottle = now + throttleRate;
    } else {
        usingRandomThrottle = true;
        pausedThrottle = false;
        kaasutus = 1;
        car->setTurbo(true);
        lastThrottle = now;
    }
}

void NPC::Brake() {
    CarControl* car = carCtrl.get();
    if (pausedThrottle) {
        car->handbrake = true;
        car->brake = 0;
        return;
    }
    car->handbrake = false;
    if (usingRandomThrottle) {
        car->brake = 0;
        return;
    }
    GameManager* gm = GameManager::Instance.get();
    const float forward = car->localVelocity.z;
    const float turn = lookDot > 0 && lookDot < 0.5f && forward > 10 ? 0.5f - lookDot : 0;
    const float hard = brakeTime > 0 ? 0.2f * brakeTime : 1;
    const bool hold = slowDownClose && gm->currentWave < noSlowingDownAfterWave;
    if (brakeTime == 0 && reverseTime <= 0) {
        if (!close) car->brake = turn;
        else {
            float v = forward > 0.1f ? hard : turn;
            car->brake = hold ? 0.2f * v : v;
        }
    } else {
        car->brake = close && hold ? 0.2f * hard : hard;
    }
}

void NPC::AmplifiedSteering() {
    CarControl* car = carCtrl.get();
    if (car->velMag <= 3) {
        steerAmplifier = false;
        car->topSpeedKMH = initTopSpeedKMH;
        return;
    }
    const Quaternion look = Quaternion::LookRotation(target->position() - transform()->position());
    transform()->setRotation(Quaternion::Slerp(transform()->rotation(), look, turnSpeed * Time::deltaTime()));
    car->topSpeedKMH += (0.7f * initTopSpeedKMH - car->topSpeedKMH) * Mathf::Clamp01(Time::deltaTime());
}

// ---- Stuck cars ----

void NPC::ResetCar() {
    reverseAttempts = 0;
    StartCoroutine(ResetRoutine(), "ResetRoutine");
}

Routine NPC::ResetRoutine() {
    // The helper is the player's own: it is set back on its wheels, never wrecked.
    if (Hitpoints* hp = myHitpoints.get(); hp && !helper) {
        hp->Kill();
        co_return;
    }
    if (!helper && !Visible()) {
        gameObject()->SetActive(false);
        co_return;
    }
    CarControl* car = carCtrl.get();
    car->grounded = false;
    reverseTime = brakeTime = stoppedTime = 0;
    co_await WaitForFixedUpdate();
    car = carCtrl.get();
    if (!car) co_return;
    car->grounded = false;
    transform()->setPosition(transform()->position() + Vector3::up() * 1.5f);
    Rigidbody* rb = car->rb.get();
    if (rb) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    transform()->setRotation(Quaternion::LookRotation(dirToTarget));
    car->accel = 1;
    if (rb) rb->AddForce(transform()->forward() * 10, ForceMode::Impulse);
}
