/*
 * Steers a pedestrian over the navigation mesh, either between waypoints or to random points,
 * until something that kills touches it or a shot or hit reports in. StartUp picks the mode and
 * the first goal; from then on Update drives the timers, speed, animation, arrival and obstacle
 * feelers. Methods talk through a few flags: arrived asks for a new goal, temporaryWandering
 * suspends the goal, and bump marks the walker as dead. The ways to die all end in Bump, which
 * hands over to a ragdoll and switches the object off.
 */
#include "opponents/Walker.h"

#include <cmath>
#include <limits>

#include "engine/anim/animation.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/nav/nav.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/types.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "opponents/CurrentVisibility.h"
#include "opponents/people_death.h"
#include "opponents/people_setting.h"

using namespace eng;

REGISTER_COMPONENT(Walker) {
    t.field("navigator", &Walker::navigator).field("currentVisibility", &Walker::currentVisibility);
    t.field("seekWaypoints", &Walker::seekWaypoints).field("rayMask", &Walker::rayMask).field("ragdoll", &Walker::ragdoll);
    t.field("playerKillPrefab", &Walker::playerKillPrefab);
    t.field("walkSpeed", &Walker::walkSpeed).field("runSpeed", &Walker::runSpeed);
    t.field("runTime", &Walker::runTime).field("running", &Walker::running);
    t.field("aimlessWanderer", &Walker::aimlessWanderer).field("myGoal", &Walker::myGoal);
    t.field("lastGoal", &Walker::lastGoal).field("secondLastGoal", &Walker::secondLastGoal);
    t.field("goalGO", &Walker::goalGO).field("arrived", &Walker::arrived).field("range", &Walker::range);
    t.field("temporaryWandering", &Walker::temporaryWandering).field("wanderEnd", &Walker::wanderEnd);
    t.field("rayAngle", &Walker::rayAngle).field("rayLengthLeft", &Walker::rayLengthLeft);
    t.field("rayLengthRight", &Walker::rayLengthRight).field("index", &Walker::index);
    t.field("avoidanceRate", &Walker::avoidanceRate).field("avoidDelay", &Walker::avoidDelay);
    t.field("left", &Walker::left).field("right", &Walker::right);
    t.field("bump", &Walker::bump).field("killedByPlayer", &Walker::killedByPlayer).field("myLifeTime", &Walker::myLifeTime);
    t.op("Alert", &Walker::Alert).op("GotShot", &Walker::GotShot).op("GotHit", &Walker::GotHit);
    t.op("Wander", &Walker::Wander).op("ChangeTarget", &Walker::ChangeTarget);
}

namespace {

constexpr float kGoalSpread = 4;
constexpr float kArriveDistance = 2;
constexpr float kStandingSpeed = 0.6f;
constexpr float kAlarmRun = 3;
const Name kWaypointTag("Waypoint");

}  // namespace

void Walker::Start() {
    if (!people::PeopleOn()) {
        gameObject()->SetActive(false);
        return;
    }
    StartUp();
}

void Walker::StartUp() {
    // The goal object and the repeating Wander call must be made once only, however often this is
    // called.
    if (started_) return;
    started_ = true;
    // The walker heads for an object of its own rather than for the waypoint itself, so walkers
    // sharing a waypoint spread out around it.
    GameObject* goal = GameObject::Create("walker_goal");
    goalGO = goal;
    if (!navigator) navigator = GetComponent<NavMeshAgent>();
    if (!anim) anim = gameObject()->GetComponentInChildren<Animation>();
    if (!rb) rb = GetComponent<Rigidbody>();
    // Both history slots start as the walker's own transform, so the first search rules out no
    // other object.
    lastGoal = transform();
    secondLastGoal = transform();
    if (seekWaypoints) {
        possibleWaypoints.clear();
        for (GameObject* w : GameObject::FindGameObjectsWithTag(kWaypointTag)) possibleWaypoints.emplace_back(w);
        myGoal = nearestWaypoint();
    }
    // A waypoint seeker that found no waypoint falls back to random wandering.
    aimlessWanderer = !seekWaypoints || !myGoal;
    if (myGoal) goal->transform()->setPosition(myGoal->position() + RandomArea(kGoalSpread, kGoalSpread));
    // A period drawn per walker keeps a crowd from changing direction in step.
    const float every = Random::Range(0.141f, 5.964f);
    if (aimlessWanderer) {
        InvokeRepeating("Wander", 0, every);
    } else {
        secondLastGoal = lastGoal;
        lastGoal = myGoal;
        sendToGoal();
    }
    if (Animation* a = anim.get()) {
        a->SetSpeed(runAnim, Random::Range(1.0f, 1.99f));
        a->SetSpeed(walkAnim, 1.4f);
    }
    if (CurrentVisibility* seen = currentVisibility.get()) curVisRend = seen->GetComponent<Renderer>();
}

// Sign and size are drawn separately for each axis, so the offset falls in a square: with 4 and 4,
// up to 4 m either way along x and z, and no height.
Vector3 Walker::RandomArea(float x, float z) const {
    const float sx = Random::value() < 0.5f ? -x : x;
    const float sz = Random::value() < 0.5f ? -z : z;
    return Vector3::right() * (Random::value() * sx) + Vector3::forward() * (Random::value() * sz);
}

// Skips the last two goals so that a walker doesn't shuttle between neighbours. Squared distances
// are enough for finding the smallest. Returns null when nothing else is left.
Transform* Walker::nearestWaypoint() const {
    Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const Vector3 here = transform()->position();
    for (const Handle<GameObject>& w : possibleWaypoints) {
        GameObject* go = w.get();
        if (!go || go->transform() == lastGoal.get() || go->transform() == secondLastGoal.get()) continue;
        const float d = (go->transform()->position() - here).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = go->transform();
        }
    }
    return best;
}

void Walker::sendToGoal() {
    NavMeshAgent* agent = navigator.get();
    GameObject* goal = goalGO.get();
    if (agent && goal && agent->isOnNavMesh()) agent->SetDestination(goal->transform()->position());
}

// Tries up to 30 random points within range and takes the first with navigation mesh less than
// about 1 m away; points high above or below the ground fail. If all miss, the old destination
// stays.
void Walker::Wander() {
    const Vector3 here = transform()->position();
    for (int i = 0; i < 30; ++i) {
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(here + Random::insideUnitSphere() * range, hit, 1.0f, NavMesh::AllAreas)) continue;
        randomPos = hit.position;
        if (NavMeshAgent* agent = navigator.get(); agent && agent->isOnNavMesh()) agent->SetDestination(randomPos);
        return;
    }
}

void Walker::ChangeTarget() {
    if (!arrived) return;
    arrived = false;
    secondLastGoal = lastGoal;
    lastGoal = myGoal;
    Transform* next = nearestWaypoint();
    // With just two waypoints A and B, arriving at B after A rules out both. On the next arrival
    // check B fills both history slots, so A is open again.
    if (!next) return;  // no other waypoint: keep walking to the last goal
    myGoal = next;
    if (GameObject* goal = goalGO.get()) goal->transform()->setPosition(next->position() + RandomArea(kGoalSpread, kGoalSpread));
    sendToGoal();
}

void Walker::fade(const std::string& clip, float seconds) {
    if (Animation* a = anim.get()) a->CrossFade(clip, seconds);
}

void Walker::Update() {
    const float dt = Time::deltaTime();
    const float now = Time::time();
    myLifeTime += dt;
    if (temporaryWandering && now > wanderEnd) {
        temporaryWandering = false;
        sendToGoal();
    }
    if (runTime > 0) {
        running = true;
        runTime -= dt;
    } else {
        running = false;
    }
    NavMeshAgent* agent = navigator.get();
    // The timers above run even off the mesh; what follows needs a path.
    if (!agent || !agent->isOnNavMesh()) return;
    if (agent->desiredVelocity().magnitude() < kStandingSpeed) {
        if (running) Wander();
        else fade(idleAnim, 0.2f);
    } else {
        // The step is a share of the gap, 0.2 of it at a dt of 0.02 s; the clamp keeps frames
        // longer than 0.1 s from overshooting.
        agent->speed = Mathf::Lerp(agent->speed, running ? runSpeed : walkSpeed, Mathf::Clamp01(dt * 10));
        if (running) fade(runAnim, 0.4f);
        else fade(walkAnim, 0.3f);
    }
    if (!aimlessWanderer && !temporaryWandering) {
        const float left = agent->remainingDistance();
        // An infinite distance counts as arrival, so the walker picks another goal instead of
        // waiting for a path length.
        if (std::isinf(left) || left < kArriveDistance) {
            arrived = true;
            // ChangeTarget does nothing unless arrived is set, so the flag has to come first. The
            // branch below serves Alert, which sets it while the goal is still far off.
            ChangeTarget();
        } else if (arrived) {
            ChangeTarget();
        }
    }
    if (now > lastAvoidance + avoidanceRate) feel();
}

// Wander overwrites the agent's destination. While the flag is set, Update skips the arrival test,
// which would otherwise measure the distance to the wander point; afterwards the goal is sent
// again.
void Walker::wanderFor(float seconds) {
    wanderEnd = Time::time() + seconds;
    temporaryWandering = true;
    Wander();
}

// Two feelers ahead, one to each side, their lengths taken in turn from the two tables, so
// that one check casts two rays instead of all ten.
void Walker::feel() {
    const float now = Time::time();
    if (index > 4 || index >= static_cast<int>(rayLengthLeft.size()) || index >= static_cast<int>(rayLengthRight.size()))
        index = 0;
    Transform* me = transform();
    const Vector3 from = me->position() + Vector3::up();
    const size_t k = static_cast<size_t>(index);
    left = right = false;
    if (k < rayLengthLeft.size() && k < rayLengthRight.size()) {
        const auto mask = static_cast<uint32_t>(rayMask);
        // rayAngle is a sideways share against one unit forward, not degrees: a value of 1 points
        // the feeler 45 degrees off the heading.
        left = Physics::Raycast(from, me->forward() - me->right() * rayAngle, rayLengthLeft[k], mask);
        right = Physics::Raycast(from, me->forward() + me->right() * rayAngle, rayLengthRight[k], mask);
    }
    ++index;
    // Only one blocked side gives a direction to turn to; with both blocked or both clear the path
    // stands. After a turn the next waits two check periods, 1 s at a rate of 0.5, so the walker
    // can get clear first.
    if (left != right && now > avoidDelay) {
        me->Rotate(Vector3::up(), left ? 45.0f : -43.0f);
        wanderFor(left ? 2.0f : 2.2f);
        avoidDelay = now + 2 * avoidanceRate;
    }
    lastAvoidance = now;
}

void Walker::Alert() {
    if (!enabled()) return;
    // Only a walker not yet running is sent to a new goal; further alerts just refill the 3 s of
    // running.
    if (!running) arrived = true;
    runTime = kAlarmRun;
}

void Walker::OnEnable() {
    killedByPlayer = false;
    NavMeshAgent* agent = navigator.get();
    const Vector3 v = agent ? agent->desiredVelocity() : Vector3{};
    if (v.sqrMagnitude() > 0) transform()->setRotation(Quaternion::LookRotation(v, Vector3::up()));
}

void Walker::contact(const Collider* other) {
    if (bump || !people::Kills(other)) return;
    // Must be set before Bump, which reads it to decide on the scream, the penalty and the police
    // alert. GotShot and GotHit leave it alone.
    if (people::IsPlayer(other)) killedByPlayer = true;
    Bump();
}

void Walker::OnTriggerEnter(Collider* other) { contact(other); }
void Walker::OnCollisionEnter(const Collision& collision) { contact(collision.collider); }

void Walker::GotShot(int) { Bump(); }
void Walker::GotHit(int) { Bump(); }

void Walker::Bump() {
    // Trigger and collision notices can both arrive for one impact; the first wins.
    if (bump) return;
    bump = true;
    if (Rigidbody* body = rb.get()) Destroy(body);
    if (Renderer* r = curVisRend.get(); r && r->sharedMaterial()) myPaint = r->sharedMaterial()->mainTexture();
    people::Ragdoll(gameObject(), ragdoll, myPaint);
    people::Debris(transform()->position());
    if (killedByPlayer) {
        people::Scream(transform()->position());
        if (GameObject* penalty = playerKillPrefab.get())
            Instantiate(penalty, transform()->position(), Quaternion::identity());
        if (GameManager* gm = GameManager::Instance.get()) gm->AlertCops();
    }
    // Comes last, after the ragdoll and effects have been made from this object's pose and
    // position.
    gameObject()->SetActive(false);
}
