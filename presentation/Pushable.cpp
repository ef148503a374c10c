#include "presentation/Pushable.h"

#include "engine/core/register.h"
#include "engine/physics/physics.h"

using namespace eng;

namespace {
const Name kPlayer("Player"), kEnemy("Enemy");

bool chaser(const GameObject* go) { return go && (go->CompareTag(kPlayer) || go->CompareTag(kEnemy)); }
}  // namespace

REGISTER_COMPONENT(Pushable) {}

REGISTER_COMPONENT(LimitVelocity) {
    t.field("rb", &LimitVelocity::rb).field("velLimit", &LimitVelocity::velLimit);
}

void Pushable::Start() {
    rb = gameObject()->GetComponent<Rigidbody>();
    if (Rigidbody* body = rb.get()) body->setIsKinematic(true);
}

void Pushable::OnCollisionEnter(const Collision& collision) {
    Rigidbody* body = rb.get();
    if (collided || !body) return;
    const GameObject* go = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject;
    if (!go || !(chaser(go) || chaser(go->transform()->root()->gameObject()))) return;
    collided = true;
    body->setIsKinematic(false);
    body->setUseGravity(true);
}

void LimitVelocity::Start() {
    if (!rb) rb = gameObject()->GetComponent<Rigidbody>();
}

void LimitVelocity::Update() {
    Rigidbody* body = rb.get();
    if (!body) return;
    const Vector3 v = body->velocity();
    if (v.magnitude() > velLimit) body->setVelocity(v.normalized() * velLimit);
}
