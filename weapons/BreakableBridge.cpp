/*
 * Trigger and collision callbacks feed one shared load count and one timer. An Enter raises the
 * count, a Stay adds a physics step to the timer, and an Exit lowers the count and clears the
 * timer once nothing is left. Past kLoadTime the bridge counts as broken, and Update then lifts
 * the freeze that Start put on the body.
 */
#include "weapons/BreakableBridge.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/MyDebug.h"

using namespace eng;

namespace {
constexpr int kLoadLayer = 19;
const Name kPlayer("Player");

// The tag is read at the root of the hierarchy, so a wheel or body-part collider of the car counts
// as the car.
bool playerIn(Collider* other) {
    return other && other->transform()->root()->gameObject()->CompareTag(kPlayer);
}
bool load(const Collision& c) { return c.gameObject && c.gameObject->layer() == kLoadLayer; }
}  // namespace

REGISTER_COMPONENT(BreakableBridge) {
    t.field("rb", &BreakableBridge::rb).field("broken", &BreakableBridge::broken);
    t.field("collisionTime", &BreakableBridge::collisionTime);
    t.op("ManualCollision", &BreakableBridge::ManualCollision);
}

void BreakableBridge::Start() {
    broken = false;
    if (Rigidbody* body = rb.get()) {
        body->setUseGravity(false);
        body->setConstraints(FreezeAll);
        body->Sleep();
    }
}

void BreakableBridge::Update() {
    Rigidbody* body = rb.get();
    if (!broken || !body) return;
    // giveWay() turns on gravity but leaves the constraints, so the deck starts to move after this
    // line has run.
    if (body->constraints() != FreezeNone) body->setConstraints(FreezeNone);
    // Capped at 1 so that a frame longer than 0.1 s does not overshoot. At 0.02 s the factor is
    // 0.2, and a drag of 1 becomes 0.802 on its way to 0.01.
    const float f = std::min(1.0f, Time::deltaTime() * 10.0f);
    body->setDrag(body->drag() + (0.01f - body->drag()) * f);
}

void BreakableBridge::carry() {
    if (broken) return;
    collisionTime += Time::fixedDeltaTime();
    if (collisionTime > kLoadTime) giveWay();
}

// Each load that leaves takes its own share away; the count starts again only when the
// bridge is empty, so a second car driving off does not reset the first one's weight.
void BreakableBridge::leave() {
    // The floor at 0 keeps an exit without a counted entry from making the count negative.
    loads_ = std::max(0, loads_ - 1);
    if (!broken && loads_ == 0) collisionTime = 0;
}

void BreakableBridge::giveWay() {
    broken = true;
    if (Rigidbody* body = rb.get()) {
        body->setUseGravity(true);
        body->WakeUp();
    }
}

void BreakableBridge::ManualCollision() { giveWay(); }

void BreakableBridge::OnTriggerEnter(Collider* other) {
    if (playerIn(other)) ++loads_;
}
void BreakableBridge::OnTriggerStay(Collider* other) {
    if (playerIn(other)) carry();
}
void BreakableBridge::OnTriggerExit(Collider* other) {
    if (playerIn(other)) leave();
}

void BreakableBridge::OnCollisionEnter(const Collision& collision) {
    MyDebug::Log("bridge ", gameObject()->name(), " touched by ", collision.gameObject ? collision.gameObject->name() : "");
    if (load(collision)) ++loads_;
}
void BreakableBridge::OnCollisionStay(const Collision& collision) {
    if (load(collision)) carry();
}
void BreakableBridge::OnCollisionExit(const Collision& collision) {
    if (load(collision)) leave();
}
