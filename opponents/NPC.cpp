// Set-up, the per-frame step (target, goal, lifetime, stuck kill, gun permission), waking
// and the waypoint operations. The driving itself is in npc_drive.cpp.
#include "opponents/NPC.h"

#include <algorithm>
#include <limits>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/nav/agent.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "opponents/CurrentVisibility.h"
#include "opponents/NPCAlert.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"
#include "weapons/GunControl.h"

using namespace eng;

REGISTER_COMPONENT(NPC) {
    t.order(-10);  // the after-frame step writes the controls before the car model's step reads them
    t.field("myLifeTime", &NPC::myLifeTime).field("carCtrl", &NPC::carCtrl).field("gunCtrl", &NPC::gunCtrl);
    t.field("myHitpoints", &NPC::myHitpoints).field("target", &NPC::target).field("randomPosi", &NPC::randomPosi);
    t.field("navigatorRad", &NPC::navigatorRad).field("navigatorSpeed", &NPC::navigatorSpeed);
    t.field("steerAmplifier", &NPC::steerAmplifier).field("blind", &NPC::blind).field("nonShooter", &NPC::nonShooter);
    t.field("tryAvoidObstacles", &NPC::tryAvoidObstacles).field("close", &NPC::close);
    t.field("onShootingRange", &NPC::onShootingRange).field("dirToTarget", &NPC::dirToTarget);
    t.field("followDistance", &NPC::followDistance).field("slowDownClose", &NPC::slowDownClose);
    t.field("noSlowingDownAfterWave", &NPC::noSlowingDownAfterWave);
    t.field("amplifiedRotSpeed", &NPC::amplifiedRotSpeed).field("initAmplifiedRotSpeed", &NPC::initAmplifiedRotSpeed);
    t.field("shootAfterWave", &NPC::shootAfterWave).field("shootDistance", &NPC::shootDistance);
    t.field("brakeTime", &NPC::brakeTime).field("stoppedTime", &NPC::stoppedTime).field("reverseTime", &NPC::reverseTime);
    t.field("lookDot", &NPC::lookDot).field("steerDot", &NPC::steerDot);
    t.field("sideFactor", &NPC::sideFactor).field("forwardFactor", &NPC::forwardFactor);
    t.field("factorLength", &NPC::factorLength).field("helper", &NPC::helper);
    t.field("stopTimeReverse", &NPC::stopTimeReverse).field("reverseAttemptTime", &NPC::reverseAttemptTime);
    t.field("resetReverseCount", &NPC::resetReverseCount).field("reverseAttempts", &NPC::reverseAttempts);
    t.field("targetAngleMin", &NPC::targetAngleMin).field("targetAngleMax", &NPC::targetAngleMax);
    t.field("turnSpeed", &NPC::turnSpeed).field("initTopSpeedKMH", &NPC::initTopSpeedKMH);
    t.field("sleeping", &NPC::sleeping).field("currentVisibility", &NPC::currentVisibility);
    t.field("avoidanceRate", &NPC::avoidanceRate).field("npcType", &NPC::npcType);
    t.field("navStoppingDistance", &NPC::navStoppingDistance).field("navAutoBraking", &NPC::navAutoBraking);
    t.field("beenStuckTime", &NPC::beenStuckTime).field("startingTime", &NPC::startingTime);
    t.field("remainingDistance", &NPC::remainingDistance).field("left", &NPC::left).field("right", &NPC::right);
    t.field("leftObstacleGO", &NPC::leftObstacleGO).field("rightObstacleGO", &NPC::rightObstacleGO);
    t.field("rayMask", &NPC::rayMask).field("rayLength", &NPC::rayLength).field("rayAngle", &NPC::rayAngle);
    t.field("kaasutus", &NPC::kaasutus).field("enemyMinimumThrottle", &NPC::enemyMinimumThrottle);
    t.field("civilianMinimumThrottle", &NPC::civilianMinimumThrottle).field("throttleRate", &NPC::throttleRate);
    t.field("usingRandomThrottle", &NPC::usingRandomThrottle).field("pausedThrottle", &NPC::pausedThrottle);
    t.field("pathID", &NPC::pathID).field("leavesFarUnseen", &NPC::leavesFarUnseen);
    // Start passes "SeekTarget" to InvokeRepeating as a string, so the name registered here and
    // the one used there must stay the same.
    t.op("SeekTarget", &NPC::SeekTarget);
    t.op("ResetNavi", &NPC::ResetNavi);
    t.op("Alert", &NPC::Alert);
}

namespace {
const Name kWaypointCar("WaypointCar");
constexpr float kGoalMoved = 2;          // m
constexpr float kGoalMovedShare = 0.1f;  // of the distance to the goal

// The list lives inside a function so that it is built on first use, whatever the order of static
// set-up. It holds plain pointers and owns nothing: OnEnable adds a car, and OnDisable and
// OnDestroy take it out.
std::vector<NPC*>& civilians() {
    static std::vector<NPC*> list;
    return list;
}
}  // namespace

const std::vector<NPC*>& NPC::Civilians() { return civilians(); }

// ---- Set-up ----

void NPC::Awake() {
    initAmplifiedRotSpeed = amplifiedRotSpeed;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) {
        // Without a game manager only this component goes; the car object stays.
        Destroy(this);
        return;
    }
    if (GameManager::isTestLevel(PlayerPrefs::GetString("CurrentLevel"))) slowDownClose = false;
    if (npcType == NPCType::Helper) helper = true;
    // Raiders start asleep whatever the scene data says, and Update wakes them once the game
    // manager lets raiders out.
    if (npcType == NPCType::Raider) sleeping = true;
    // A police car that already has a watcher keeps it, along with the settings made on it.
    if (npcType == NPCType::Cop && sleeping && !GetComponent<NPCAlert>()) gameObject()->AddComponent<NPCAlert>();
}

// Runs at each switch-on, not just the first, so a car that is switched off and on again starts
// with clean timers and, if it is a police car, with newly drawn behaviour.
void NPC::OnEnable() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) {
        Destroy(this);
        return;
    }
    remainingDistance = 999;
    if (npcType == NPCType::Cop) {
        // With the default limit of 5, about four in five police cars slow down near the target in
        // waves before the fifth, and none do from wave 5 on.
        slowDownClose = gm->currentWave < noSlowingDownAfterWave && Random::value() < 0.8f;
        // These draws choose the offsets SetGoal adds to the target's position, so that a group of
        // police cars heads for different spots around it rather than all for one point.
        sideFactor = Random::Range(0, 3);
        forwardFactor = Random::Range(0, 3);
    }
    startingTime = Time::time() + 3;
    // Start makes the navigator, so on the first switch-on there is none yet and the car keeps the
    // heading it was placed with. Later the car is turned the way the agent wants to go, unless
    // that velocity is practically zero and so has no direction.
    if (NavMeshAgent* agent = navigator.get()) {
        Vector3 v = agent->desiredVelocity();
        if (v.sqrMagnitude() >= 1e-10f) transform()->setRotation(Quaternion::LookRotation(v));
    }
    CarControl* car = carCtrl.get();
    // A sleeping car gets no throttle here, or it would pull away from its parking place.
    if (car && !sleeping) car->accel = 1;
    beenStuckTime = 0;
    reverseAttempts = 0;
    if (npcType == NPCType::Civilian) civilians().push_back(this);
}

void NPC::OnDisable() {
    std::erase(civilians(), this);
    reverseAttempts = 0;
    stoppedTime = 0;
    reverseTime = 0;
}

// Erasing a pointer that OnDisable has already removed does nothing, while one left behind would
// dangle for the readers of Civilians().
void NPC::OnDestroy() { std::erase(civilians(), this); }

// Holds the work that must happen once per car. The random offsets below are added to the current
// values, so repeating them at each switch-on would let the values drift.
void NPC::Start() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->omegaManMode) {
        Destroy(gameObject());
        return;
    }
    CarControl* car = carCtrl.get();
    // The top speed is noted as the car's own starting value, to have something to go back to if
    // it is changed later.
    if (car) initTopSpeedKMH = car->topSpeedKMH;
    randomPosi = Random::Range(-0.5f, 0.5f);
    switch (npcType) {
    // The search repeats for the car's whole life, but SeekTarget returns at once while there is a
    // target, so it only does work after the target is lost.
    case NPCType::Civilian: InvokeRepeating("SeekTarget", 1, 1); break;
    case NPCType::Cop:
        if (!target) TakePlayerAsTarget();
        break;
    case NPCType::Helper:
        if (!target) {
            TakePlayerAsTarget();
            if (!target) Debug::Log("--- no player found ----");
        }
        break;
    case NPCType::Raider: break;
    }
    MakeNavigator();
    // Small differences keep the cars from acting in step. With the defaults, the lower angle
    // lands between 0.55 and 0.65 and the upper between 0.85 and 0.95, so the lower one stays
    // below the upper.
    targetAngleMin += Random::Range(-0.05f, 0.05f);
    targetAngleMax += Random::Range(-0.05f, 0.05f);
    turnSpeed += Random::Range(-0.2f, 0.2f);
    if (car) car->maxSteeringAngle -= 20 * Random::value();
    if (gm->doDebug) MakeDebugItem();
}

// Puts the agent on a child object at the car's origin. The settings are copied from this
// component once, so changing navigatorRad or navigatorSpeed afterwards does not reach the agent.
void NPC::MakeNavigator() {
    GameObject* go = GameObject::Create("Navigator");
    go->transform()->SetParent(transform(), false);
    go->transform()->setLocalPosition({});
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->radius = navigatorRad;
    agent->speed = navigatorSpeed;
    agent->height = 1;
    agent->avoidancePriority = Random::Range(50, 99);
    agent->stoppingDistance = navStoppingDistance;
    agent->autoBraking = navAutoBraking;
    agent->updateRotation = false;
    // The car moves the agent, never the other way round: the agent follows the car and
    // only tells it where the way goes.
    agent->updatePosition = false;
    navigator = Handle<NavMeshAgent>(agent);
    navigatorObject = go;
}

void NPC::MakeDebugItem() {
    GameObject* cube = GameObject::Create("debugItem");
    // Kept switched off while its parts are added, so that it comes on complete.
    cube->SetActive(false);
    cube->AddComponent<MeshFilter>()->setMesh(primitives::Box({1, 1, 1}));
    cube->AddComponent<MeshRenderer>()->setSharedMaterial(Materials::OfColor({1, 0, 0, 1}, Shading::Unlit));
    cube->transform()->setPosition({});
    // Stretched to 11 along z, the box works as a pointer: MoveDebugItem turns its long side along
    // dirToTarget.
    cube->transform()->setLocalScale({1, 1, 11});
    cube->SetActive(true);
    debugItem = cube;
}

void NPC::MoveDebugItem() {
    GameObject* cube = debugItem.get();
    if (!cube) return;
    cube->transform()->setPosition(transform()->position() + transform()->forward() * 5);
    cube->transform()->setRotation(Quaternion::LookRotation(dirToTarget));
}

// ---- Per-frame step ----

void NPC::TakePlayerAsTarget() {
    GameManager* gm = GameManager::Instance.get();
    Transform* player = gm ? gm->getPlayerTransform() : nullptr;
    // With no player to be found, the old target and its body are left as they are.
    if (!player) return;
    target = Handle<Transform>(player);
    targetRB = Handle<Rigidbody>(player->gameObject()->GetComponent<Rigidbody>());
}

void NPC::Update() {
    GameManager* gm = GameManager::Instance.get();
    CarControl* car = carCtrl.get();
    // A car under attack skips the whole step, including its lifetime and its stuck timer.
    if (!gm || !car || car->underAttack) return;
    if ((npcType == NPCType::Cop || npcType == NPCType::Helper) && !(target && targetRB)) {
        if (!target || target.get() != gm->getPlayerTransform()) TakePlayerAsTarget();
    }
    // Comes before the check for sleeping, so a parked car with a target also gets a goal,
    // provided it is grounded.
    SetGoal();
    if (gm->currentWave > 10) nonShooter = false;
    // Alert clears `sleeping`, so this normally happens once. If Alert refuses, as it does after
    // the game is over, the raider stays asleep and is tried again next frame.
    if (npcType == NPCType::Raider && sleeping && gm->raiders) Alert();
    myLifeTime += Time::deltaTime();
    // Past this point the car is awake, uncrashed and has a target, so standing parked does not
    // count towards being stuck.
    if (!target || sleeping || car->crashed) return;
    StuckKill();
    if (GunControl* gun = gunCtrl.get()) {
        // The comparison is strict: with shootAfterWave at 10, police guns are first allowed in
        // wave 11. Raiders and helpers need only be in range, and a civilian's gun is left alone.
        if (npcType == NPCType::Cop) gun->licenseToKill = onShootingRange && gm->currentWave > shootAfterWave;
        else if (npcType != NPCType::Civilian) gun->licenseToKill = onShootingRange;
    }
    if (gm->doDebug) MoveDebugItem();
}

// Called from Update, which has already made sure that there is a car; `car` is used here without
// a check of its own.
void NPC::SetGoal() {
    NavMeshAgent* agent = navigator.get();
    CarControl* car = carCtrl.get();
    Transform* goalOf = target.get();
    if (!agent || !goalOf || !car->grounded || !agent->isActiveAndEnabled()) return;
    // The offsets follow the target's own axes, so the chosen spot swings round with it as it
    // turns. With sideFactor 1, forwardFactor 2 and factorLength 6, a police car aims 4 to the
    // target's right and 6 ahead of it.
    const Vector3 p = goalOf->position(), r = goalOf->right(), f = goalOf->forward();
    Vector3 goal = p;
    switch (npcType) {
    case NPCType::Cop:
    case NPCType::Raider:
        if (sideFactor == 1) goal += r * 4;
        else if (sideFactor == 2) goal -= r * 4;
        if (forwardFactor == 2) goal += f * static_cast<float>(factorLength);
        else if (forwardFactor == 1) goal -= f * static_cast<float>(factorLength);
        break;
    case NPCType::Helper: goal = p - f * 10 + r * 5; break;
    // A civilian's target is its waypoint. Its path is requested in ChangeTarget, and the block
    // below leaves civilians out.
    case NPCType::Civilian: break;
    }
    // The agent keeps its path while the car drives, so it is asked for a new one only when
    // the goal has moved on by a share of the way there (or the path has run out): planning
    // anew every frame costs the crowd's planning for every car and never lets a long way finish.
    if (npcType != NPCType::Civilian && agent->isOnNavMesh()) {
        // A goal 100 m off must move more than 10 m before a new path is requested. At 10 m the
        // share would be only 1 m, so the 2 m floor applies.
        const float moved = std::max(kGoalMoved, kGoalMovedShare * Vector3::Distance(goal, transform()->position()));
        if (!agent->hasPath() || (goal - pathGoal).sqrMagnitude() > moved * moved) {
            agent->SetDestination(goal);
            // Updated only when a path is requested, so slow movement of the goal adds up until it
            // passes the threshold.
            pathGoal = goal;
        }
    }
    agent->transform()->setLocalPosition({});
    GameManager* gm = GameManager::Instance.get();
    // This refresh happens in debug mode only; without it the distance stays at the 999 set in
    // OnEnable, so do not take it from here as a real distance.
    if (gm && gm->doDebug && agent->isOnNavMesh()) remainingDistance = agent->remainingDistance();
}

// Counts unbroken time at a near standstill: a single frame at 0.5 or faster, or with `close` set,
// starts the count again. More than 8 seconds destroys the car through its hitpoints, except for a
// helper or once the game is over.
void NPC::StuckKill() {
    CarControl* car = carCtrl.get();
    if (car->velMag < 0.5f && !close) beenStuckTime += Time::deltaTime();
    else beenStuckTime = 0;
    GameManager* gm = GameManager::Instance.get();
    if (beenStuckTime > 8 && !helper && !(gm && gm->gameOver) && !car->crashed)
        if (Hitpoints* hp = myHitpoints.get()) hp->Kill();
}

// ---- Waking, targets and waypoints ----

void NPC::Alert() {
    GameManager* gm = GameManager::Instance.get();
    if (!enabled() || !gm || gm->gameOver) return;
    if (npcType == NPCType::Cop) gm->AlertCops();
    target = Handle<Transform>(gm->getPlayerTransform());
    // Only a sleeper is reset. ResetNavi zeroes the car's speed, so calling it for a car already
    // in the chase would stop it dead at every alert.
    if (sleeping) {
        sleeping = false;
        ResetNavi();
    }
}

void NPC::SeekTarget() {
    if (target) return;
    float best = std::numeric_limits<float>::infinity();
    const Vector3 here = transform()->position();
    for (GameObject* go : GameObject::FindGameObjectsWithTag(kWaypointCar)) {
        // The component is found by name and its pathID read through the registered field as JSON,
        // which spares this file the waypoint's header. If the field is missing, `v` stays null,
        // fails the integer test and the marker is skipped.
        Component* wp = go->GetComponent("Waypoint");
        if (!wp) continue;
        const FieldInfo* id = wp->type().findField(Name("pathID"));
        nlohmann::json v;
        if (id) id->write(wp, v);
        if (!v.is_number_integer() || v.get<int>() != pathID) continue;
        // Squared distances rank the same as real ones and need no square root; on a tie the first
        // marker found is kept.
        float d = (go->transform()->position() - here).sqrMagnitude();
        if (d < best) {
            best = d;
            target = Handle<Transform>(go->transform());
        }
    }
}

// Does nothing while the agent is off the navigation mesh, so the old target then stays. Passing
// null clears the target, after which a civilian's repeating search picks a new one.
void NPC::ChangeTarget(Transform* nextTarget) {
    NavMeshAgent* agent = navigator.get();
    if (!agent || !agent->isOnNavMesh()) return;
    target = Handle<Transform>(nextTarget);
    if (npcType == NPCType::Civilian && nextTarget) {
        agent->ResetPath();
        agent->SetDestination(nextTarget->position());
    }
}

// Moves the car to the given spot but turns it towards its current `target`, which need not be the
// same object.
void NPC::TeleportTarget(Transform* nextTarget) {
    if (!nextTarget) return;
    transform()->setPosition(nextTarget->position());
    ResetNavi();
    if (Transform* t = target.get()) transform()->LookAt(t->position());
}

void NPC::ResetNavi() {
    NavMeshAgent* agent = navigator.get();
    CarControl* car = carCtrl.get();
    // Dropping the path makes SetGoal request a new one at its next chance, since hasPath() is
    // then false. The car's speed and spin are cleared below even when the path could not be
    // dropped.
    if (agent && agent->isOnNavMesh() && car && car->grounded) agent->ResetPath();
    if (Rigidbody* rb = car ? car->rb.get() : nullptr) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
}

// Returns null when no object has the tag.
GameObject* NPC::FindClosestTarget(const std::string& tag) const {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const Vector3 here = transform()->position();
    for (GameObject* go : GameObject::FindGameObjectsWithTag(Name(tag))) {
        float d = (go->transform()->position() - here).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = go;
        }
    }
    return best;
}

// A car with no visibility component counts as unseen.
bool NPC::Visible() const {
    const CurrentVisibility* v = currentVisibility.get();
    return v && v->isVisible;
}
