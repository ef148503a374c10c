/*
 * Two trigger components that act on a car at the edge of the area. BorderObstacle remembers the
 * car and its position on entry, blends its velocity towards that position while it stays, and
 * resets the pull on exit. Start has to run before the first entry, because it splits the
 * configured force into a full value and a small starting value. TurnBack remembers nothing
 * between calls and acts afresh on each stay event.
 */
#include "game/BorderObstacle.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"

using namespace eng;

REGISTER_COMPONENT(BorderObstacle) {
    using B = BorderObstacle;
    t.field("force", &B::force).field("initForce", &B::initForce).field("repel", &B::repel);
    t.field("rotForce", &B::rotForce).field("snowdust", &B::snowdust).field("player", &B::player);
    t.field("playerSpentTimeInTrigger", &B::playerSpentTimeInTrigger);
}

REGISTER_COMPONENT(TurnBack) {
    t.field("warningOnly", &TurnBack::warningOnly).field("moveSpeed", &TurnBack::moveSpeed);
    t.field("rotSpeed", &TurnBack::rotSpeed);
}

namespace {
const Name kPlayer("Player"), kUnground("Unground");
constexpr int kPlayerBodyLayer = 16;
constexpr float kEntryShare = 0.1f;
constexpr float kWarning = 0.6f, kProhibition = 0.3f;

GameObject* RootOf(const Collider* c) { return c->transform()->root()->gameObject(); }
}  // namespace

// The configured force becomes the ceiling and a tenth of it the starting pull: 2 gives initForce
// 2 and force 0.2. A loaded initForce is overwritten here.
void BorderObstacle::Start() {
    initForce = force;
    force = force * kEntryShare;
}

// One dust object is passed back and forth: to the car on entry, back to this volume on exit.
// Without one, nothing happens.
void BorderObstacle::moveDust(Transform* to) {
    Transform* dust = snowdust.get();
    if (!dust) return;
    dust->SetParent(nullptr);
    dust->setLocalScale(Vector3::one());
    dust->SetParent(to, false);
    dust->setLocalPosition({});
}

void BorderObstacle::OnTriggerEnter(Collider* other) {
    playerSpentTimeInTrigger = 0;
    GameObject* root = RootOf(other);
    if (!root->CompareTag(kPlayer)) return;
    player = root;
    playerRb = root->GetComponent<Rigidbody>();
    enterPoint = root->transform()->position();
    root->SendMessage(kUnground);
    moveDust(root->transform());
}

void BorderObstacle::OnTriggerStay(Collider* other) {
    GameObject* car = player.get();
    // Compared by root object, so any collider of the remembered car counts and everything else is
    // ignored.
    if (!car || RootOf(other) != car) return;
    const float dt = Time::deltaTime();
    // Closes a share of the gap to initForce: with initForce 2 and a step of 0.02 s, 4% of it, so
    // 0.2 grows to 0.272.
    force += (initForce - force) * std::clamp(dt * initForce, 0.0f, 1.0f);
    playerSpentTimeInTrigger += dt;
    const Vector3 at = car->transform()->position();
    // Closer than 1 unit to the entry point there is no pull, which also avoids normalizing a
    // vector near zero. Force and time have already grown by then.
    if ((at - enterPoint).magnitude() < 1) return;
    exitDirection = (enterPoint - at).normalized() * repel;
    if (Rigidbody* body = playerRb.get()) {
        const Vector3 v = body->velocity(), w = body->angularVelocity();
        // exitDirection serves as a target velocity of length repel. The clamp stops a long frame
        // from overshooting it.
        body->setVelocity(v + (exitDirection - v) * std::clamp(dt * force, 0.0f, 1.0f));
        body->setAngularVelocity(w + (exitDirection - w) * std::clamp(dt * rotForce, 0.0f, 1.0f));
    }
}

void BorderObstacle::OnTriggerExit(Collider* other) {
    if (!RootOf(other)->CompareTag(kPlayer)) return;
    force = initForce * kEntryShare;
    moveDust(transform());
}

void TurnBack::OnTriggerStay(Collider* other) {
    if (other->gameObject()->layer() != kPlayerBodyLayer) return;
    MyDebug::Log("Player did reach the edge");
    GameManager* gm = GameManager::Instance.get();
    if (warningOnly) {
        if (gm) gm->setWarning(true, kWarning);
        return;
    }
    Transform* root = other->transform()->root();
    const Quaternion want = Quaternion::LookRotation(transform()->forward());
    // The car turns towards this edge's own forward axis, so that axis must point back into the
    // area. The share is capped at 1 for long frames.
    root->setRotation(Quaternion::Slerp(root->rotation(), want, std::min(1.0f, Time::deltaTime() * rotSpeed)));
    if (gm) gm->setProhibited(true, kProhibition);
}

void TurnBack::Move(Transform* other, Vector3 wantedDir) {
    other->setPosition(other->position() + wantedDir * Time::deltaTime() * moveSpeed);
}
