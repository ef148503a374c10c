/*
 * Moves a robber on foot by a set of flags. GetInTheCar and Flee set `moving`; LateUpdate then
 * turns and steps the figure toward its target, and arrival ends in GotInTheCar or StopRightThere.
 * AvoidObstacles, called within that step, can override the heading for a moment. Update
 * separately watches for a long fall and for a flight that has run out of time.
 */
#include "game/Robber.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "game/GameManager.h"
#include "game/MoneyBag.h"
#include "game/RobberClips.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"
#include "ui/ChallengeManager.h"

using namespace eng;

namespace {
constexpr float kFallHeight = -200;
constexpr float kFallLimit = 5;
constexpr float kFleeLimit = 3.6f;
constexpr float kBoardSqrDistance = 3;
constexpr float kEscapeSearch = 60;
constexpr float kFade = 0.2f;
}  // namespace

void Robber::OnEnable() {
    // A robber told to flee before it is enabled keeps moving. The pose saved below becomes the
    // home it walks back to.
    if (!fleeing) moving = false;
    if (anim) SetRobberClipSpeed(anim.get(), runAnim, Random::Range(1.0f, 1.99f));
    startPos = transform()->position();
    startRot = transform()->rotation();
}

void Robber::Start() {
    // A second call would reset the speed and restart the idle clip.
    if (started_) return;
    started_ = true;
    speed = 1;
    if (!rb) rb = GetComponent<Rigidbody>();
    if (!anim) anim = FindRobberAnimation(gameObject());
    if (!anim) Debug::Log("ANIMATION MISSING");
    else PlayRobberClip(anim.get(), idleAnim, 0);
}

void Robber::fade(const std::string& clip) {
    if (anim) PlayRobberClip(anim.get(), clip, kFade);
}

void Robber::GetInTheCar(GameObject* player) {
    // A repeated call during an approach changes nothing. A robber walking home has no target, so
    // it can be called back to the car.
    if (moving && target) return;
    fleeing = false;
    if (!target && player) target = player->transform();
    moving = true;
    reachDestination = false;
    if (particles) EmitRobberDust(particles.get(), Random::Range(1, 3));
}

void Robber::Update() {
    const float y = transform()->position().y;
    // Only time spent below -200 and still dropping counts; past 5 seconds of it the bag's heist
    // is cancelled before the robber goes inactive.
    if (y < kFallHeight && y < prevYPos) {
        fallTime += Time::deltaTime();
        if (fallTime > kFallLimit) {
            if (Transform* master = myMaster.get())
                if (MoneyBag* bag = master->GetComponent<MoneyBag>()) bag->CancelHeist();
            gameObject()->SetActive(false);
            return;
        }
    }
    prevYPos = y;
    if (fleeing) {
        fleeTime += Time::deltaTime();
        if (fleeTime > kFleeLimit) Deactivate();
    } else {
        fleeTime = 0;
    }
}

void Robber::LateUpdate() {
    if (!moving || !anim || reachDestination) return;
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->gameOver) {
        fade(idleAnim);
        speed = 0;
        return;
    }
    Transform* me = transform();
    const Vector3 here = me->position();
    if (Transform* t = target.get()) targetPos = t->position();
    else if (fleeing) targetPos = here + me->forward() * 5;
    else targetPos = startPos;
    // Levelling the aim keeps the figure from tilting as it turns and makes the arrival distance
    // horizontal.
    targetPos.y = here.y;
    const float dt = Time::deltaTime();
    // Steering pauses after a dodge, 0.14 s at the default rate, or it would turn the robber
    // straight back at the obstacle.
    if (Time::time() > avoidDelay) {
        Vector3 dir = (targetPos - here).normalized();
        if (dir.sqrMagnitude() > 0)
            me->setRotation(Quaternion::Slerp(me->rotation(), Quaternion::LookRotation(dir, Vector3::up()), dt * 8));
    }
    AvoidObstacles();
    if (target || fleeing) {
        // Speed closes in on initSpeed by a share of the gap: at dt 0.02 the share is 0.06, so 1
        // becomes 3.34 on the way to 40. The cap at 1 prevents overshoot on a long frame.
        speed += (initSpeed - speed) * Mathf::Min(1.0f, dt * 3);
        fade(runAnim);
    } else {
        speed = walkSpeed;
        fade(walkAnim);
    }
    const Vector3 next = here + me->forward() * dt * speed;
    if (Rigidbody* body = rb.get()) body->MovePosition(next);
    else me->setPosition(next);
    if ((targetPos - here).sqrMagnitude() < kBoardSqrDistance) {
        if (!fleeing) {
            reachDestination = true;
            if (target) GotInTheCar();
            else StopRightThere();
        } else {
            // `fleeing` stays set after the stop, so Update's timer or leaving the view still
            // removes the robber.
            StopRightThere();
        }
    }
}

void Robber::AvoidObstacles() {
    const float now = Time::time();
    // Each pass casts one pair of rays and the next pass takes the next length, so going through
    // all five pairs takes at least 0.35 s at the default rate.
    if (now <= lastAvoidance + avoidanceRate) return;
    if (index > 4 || index >= static_cast<int>(rayLengthLeft.size()) ||
        index >= static_cast<int>(rayLengthRight.size()))
        index = 0;
    left = right = false;
    Transform* me = transform();
    const Vector3 from = me->position() + Vector3::up();
    const size_t k = static_cast<size_t>(index);
    if (k < rayLengthLeft.size() && k < rayLengthRight.size()) {
        // A sideways share of 0.7 points the ray about 35 degrees off the forward direction.
        left = Physics::Raycast(from, me->forward() - me->right() * rayAngle, rayLengthLeft[k],
                                static_cast<uint32_t>(rayMask));
        right = Physics::Raycast(from, me->forward() + me->right() * rayAngle, rayLengthRight[k],
                                 static_cast<uint32_t>(rayMask));
    }
    ++index;
    // Only a block on one side turns the robber; with both sides blocked or both free the heading
    // stays.
    if (left && !right && now > avoidDelay) {
        me->Rotate(Vector3::up(), 45.0f);
        avoidDelay = now + 2 * avoidanceRate;
    } else if (right && !left && now > avoidDelay) {
        me->Rotate(Vector3::up(), -43.0f);
        avoidDelay = now + 2 * avoidanceRate;
    }
    lastAvoidance = now;
}

void Robber::GotInTheCar() {
    gotInTheCar = true;
    fleeing = false;
    SoundManager* sound = SoundManager::Instance.get();
    if (sound && gotInCarSFX) sound->PlaySingle(gotInCarSFX);
    if (Transform* master = myMaster.get()) master->gameObject()->SendMessage("Pick");
    gameObject()->SetActive(false);
    GameManager* gm = GameManager::Instance.get();
    if (UpgradeManager* garage = UpgradeManager::Instance.get(); gm && garage && garage->isItemActive(18))
        gm->healthBonus = true;
    // Only an independent passenger speaks and counts as a found secret; for other robbers
    // boarding ends here.
    if (!independent) return;
    if (ChallengeManager* notices = ChallengeManager::Instance.get()) notices->Shout(RandomSpeech());
    if (sound) sound->GetawaySpeech(0);
    if (gm) gm->SecretFound();
}

void Robber::StopRightThere() {
    moving = false;
    transform()->setRotation(startRot);
    fade(idleAnim);
}

void Robber::Flee(GameObject*) {
    fleeing = true;
    // The search takes in trigger colliders. If it finds no escape zone, `target` keeps its
    // earlier value.
    for (Collider* c : Physics::OverlapSphere(transform()->position(), kEscapeSearch, static_cast<uint32_t>(layerMask),
                                              QueryTriggerInteraction::Collide))
        if (c->gameObject()->CompareTag("RobberEscapeZone")) target = c->transform();
    moving = true;
    reachDestination = false;
}

void Robber::Deactivate() {
    fleeing = false;
    fleeTime = 0;
    gameObject()->SetActive(false);
}

void Robber::GetBack() {
    // `moving` is left alone, so a robber under way finds no target in LateUpdate and walks back
    // to startPos.
    target.reset();
    reachDestination = false;
    fleeing = false;
}

void Robber::OnBecameInvisible() {
    if (fleeing) Deactivate();
}

std::string Robber::RandomSpeech() const {
    if (speechBubble.empty()) return "THANKS!";
    return speechBubble[static_cast<size_t>(Random::Range(0, static_cast<int>(speechBubble.size())))];
}

void Robber::OnTriggerEnter(Collider* other) {
    if (!independent || !other) return;
    GameManager* gm = GameManager::Instance.get();
    // The collider may be any part of the car, so its root is what gets compared with the player.
    Transform* root = other->transform()->root();
    if (gm && root == gm->getPlayerTransform()) GetInTheCar(root->gameObject());
}

void Robber::OnTriggerExit(Collider* other) {
    if (!independent || !other) return;
    GameManager* gm = GameManager::Instance.get();
    if (gm && other->transform()->root() == gm->getPlayerTransform()) GetBack();
}
