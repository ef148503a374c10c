/*
 * Sends a figure on foot after the player's car until something kills it. Start caches the
 * components and looks for the player, and a repeated call goes on looking until one is found.
 * Update then either holds the figure still or refreshes its destination, speed and clip, with
 * runTime deciding between walking and running. Contacts, shots, hits and Kill all end in die,
 * which swaps the figure for a ragdoll and raises an alarm only when killedByPlayer is set.
 */
#include "opponents/WalkerCop.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/nav/agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/types.h"
#include "game/GameManager.h"
#include "opponents/CurrentVisibility.h"
#include "opponents/people_death.h"
#include "opponents/people_setting.h"

using namespace eng;

// The names given to op serve calls by name: Start repeats "FindPlayer" and people::Scream sends
// "Alert", so a name changed here must change there too.
REGISTER_COMPONENT(WalkerCop) {
    t.field("walkerType", &WalkerCop::walkerType).field("sleeping", &WalkerCop::sleeping);
    t.field("navigator", &WalkerCop::navigator).field("currentVisibility", &WalkerCop::currentVisibility);
    t.field("ragdoll", &WalkerCop::ragdoll).field("exploPrefab", &WalkerCop::exploPrefab);
    t.field("myGoal", &WalkerCop::myGoal).field("runTime", &WalkerCop::runTime).field("running", &WalkerCop::running);
    t.field("walkSpeed", &WalkerCop::walkSpeed).field("runSpeed", &WalkerCop::runSpeed);
    t.field("bump", &WalkerCop::bump).field("killedByPlayer", &WalkerCop::killedByPlayer);
    t.field("myLifeTime", &WalkerCop::myLifeTime).field("playerFound", &WalkerCop::playerFound);
    t.field("arrived", &WalkerCop::arrived);
    t.op("FindPlayer", &WalkerCop::FindPlayer).op("Alert", &WalkerCop::Alert).op("GotShot", &WalkerCop::GotShot);
    t.op("GotHit", &WalkerCop::GotHit).op("Kill", &WalkerCop::Kill);
}

namespace {
constexpr float kStandingSpeed = 0.5f;
constexpr float kArriveDistance = 2;
constexpr float kRunBeyond = 15;
constexpr float kRun = 3;
}  // namespace

void WalkerCop::Awake() {
    if (walkerType == WalkerType::Raider) sleeping = true;
}

void WalkerCop::Start() {
    if (!people::PeopleOn()) {
        gameObject()->SetActive(false);
        return;
    }
    if (!navigator) navigator = GetComponent<NavMeshAgent>();
    if (!anim) anim = gameObject()->GetComponentInChildren<Animation>();
    if (!rb) rb = GetComponent<Rigidbody>();
    FindPlayer();
    if (Animation* a = anim.get()) a->SetSpeed(runAnim, Random::Range(1.0f, 1.99f));
    // Retries once a second for a player that was not there at Start; once one is found, further
    // calls return at once.
    InvokeRepeating("FindPlayer", 1, 1);
}

void WalkerCop::FindPlayer() {
    if (playerFound) return;
    GameManager* gm = GameManager::Instance.get();
    Transform* player = gm ? gm->getPlayerTransform() : nullptr;
    if (!player)
        if (GameObject* tagged = GameObject::FindWithTag("Player")) player = tagged->transform();
    if (!player) return;
    myGoal = player;
    playerFound = true;
}

// Without a visibility tracker the body counts as seen, so it is never frozen for good.
bool WalkerCop::seen() const {
    const CurrentVisibility* v = currentVisibility.get();
    return !v || v->isVisible;
}

void WalkerCop::hold() {
    if (Animation* a = anim.get()) a->CrossFade(idleAnim, 0.2f);
    if (NavMeshAgent* agent = navigator.get()) {
        // Position and rotation updates go off together with the stop, and Update has to undo all
        // three before the figure can move again.
        agent->updatePosition = false;
        agent->updateRotation = false;
        agent->isStopped = true;
    }
}

void WalkerCop::Update() {
    GameManager* gm = GameManager::Instance.get();
    // Stands before the hold test, so a raider woken here can already move in this frame.
    if (sleeping && walkerType == WalkerType::Raider && gm && gm->raiders) Alert();
    const float dt = Time::deltaTime();
    myLifeTime += dt;
    if ((gm && gm->gameOver) || !seen() || sleeping) {
        hold();
        return;
    }
    NavMeshAgent* agent = navigator.get();
    if (!agent) return;
    agent->updatePosition = true;
    agent->updateRotation = true;
    agent->isStopped = false;
    if (Transform* goal = myGoal.get(); playerFound && goal && agent->isOnNavMesh()) agent->SetDestination(goal->position());
    if (runTime > 0) {
        running = true;
        runTime -= dt;
    } else {
        running = false;
    }
    Animation* a = anim.get();
    if (agent->desiredVelocity().magnitude() < kStandingSpeed) {
        if (a) a->CrossFade(idleAnim, 0.2f);
    } else {
        // With the default speeds and a frame of 0.02 s the fraction is 0.2, so a walker at 3.5
        // that breaks into a run reaches 3.5 + 0.2 × 8.5 = 5.2 in the first frame.
        agent->speed = Mathf::Lerp(agent->speed, running ? runSpeed : walkSpeed, Mathf::Clamp01(dt * 10));
        if (a) a->CrossFade(running ? runAnim : walkAnim, running ? 0.4f : 0.3f);
    }
    const float left = agent->remainingDistance();
    if (std::isinf(left) || left >= kArriveDistance) arrived = false;
    // Refills the timer while the way is long or its length infinite; the next Update acts on it.
    // A figure that closes to 14 m runs on for up to 3 s, so it does not flicker between gaits at
    // the limit.
    if (std::isinf(left) || left > kRunBeyond) runTime = kRun;
}

void WalkerCop::Alert() {
    GameManager* gm = GameManager::Instance.get();
    if (!enabled() || (gm && gm->gameOver)) return;
    if (sleeping) {
        sleeping = false;
        if (NavMeshAgent* agent = navigator.get()) agent->ResetPath();
    }
    if (!running) arrived = true;
    runTime = kRun;
}

void WalkerCop::OnEnable() {
    killedByPlayer = false;
    NavMeshAgent* agent = navigator.get();
    const Vector3 v = agent ? agent->desiredVelocity() : Vector3{};
    // A zero velocity gives no direction to look in, so the rotation is then left alone.
    if (v.sqrMagnitude() > 0) transform()->setRotation(Quaternion::LookRotation(v, Vector3::up()));
}

void WalkerCop::contact(const Collider* other) {
    if (bump || !people::Kills(other)) return;
    // Must be set before die, which reads it to decide on the alarm.
    if (people::IsPlayer(other)) killedByPlayer = true;
    die();
}

void WalkerCop::OnTriggerEnter(Collider* other) { contact(other); }
void WalkerCop::OnCollisionEnter(const Collision& collision) { contact(collision.collider); }
void WalkerCop::GotShot(int) { die(); }
void WalkerCop::GotHit(int) { die(); }
void WalkerCop::Kill() { die(); }

void WalkerCop::die() {
    if (bump) return;
    // Set first, so that a second contact or shot on the same figure makes no second ragdoll or
    // alarm.
    bump = true;
    if (Rigidbody* body = rb.get()) Destroy(body);
    people::Ragdoll(gameObject(), ragdoll, nullptr);
    if (GameObject* fx = exploPrefab.get()) Instantiate(fx, transform()->position(), Quaternion::identity());
    if (killedByPlayer)
        if (GameManager* gm = GameManager::Instance.get()) {
            if (walkerType == WalkerType::Raider) gm->AlertRaiders();
            else gm->AlertCops();
        }
    gameObject()->SetActive(false);
}
