/*
 * Steers rigid bodies at set moments: a collision releases one, Start throws others, enabling
 * stops one, and a per-frame check caps another's speed. The behaviours don't depend on each
 * other, but each keeps its body in `rb` and does nothing while that is empty. Forcing and
 * ZeroVelocity need `rb` set beforehand; the others can take the Rigidbody of their own object in
 * Start.
 */
#include "presentation/Pushable.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "weapons/Projectile.h"

using namespace eng;

namespace {
const Name kPlayer("Player"), kEnemy("Enemy");

// A forced body rises until its upward speed falls below this.
constexpr float kRising = 0.1f;
// The hardest a ragdoll is pushed: the car's speed times the push.
constexpr float kMaxRagdollPush = 500;

// A range of 2 gives a value between -2 and 2, and a range of 0 stays 0.
float spread(float range) { return Random::Range(-range, range); }

bool chaser(const GameObject* go) { return go && (go->CompareTag(kPlayer) || go->CompareTag(kEnemy)); }
}  // namespace

REGISTER_COMPONENT(Pushable) {}

REGISTER_COMPONENT(LimitVelocity) {
    t.field("rb", &LimitVelocity::rb).field("velLimit", &LimitVelocity::velLimit);
}

REGISTER_COMPONENT(crashedCar) { t.field("rb", &crashedCar::rb).field("thrust", &crashedCar::thrust); }

REGISTER_COMPONENT(Forcing) {
    using F = Forcing;
    t.field("rb", &F::rb).field("dir", &F::dir).field("force", &F::force).field("torqueDir", &F::torqueDir);
    t.field("torque", &F::torque).field("randomize", &F::randomize).field("controlCollider", &F::controlCollider);
    t.field("colli", &F::colli);
}

REGISTER_COMPONENT(ZeroVelocity) { t.field("rb", &ZeroVelocity::rb); }

REGISTER_COMPONENT(RagdollForceCS) { t.field("rb", &RagdollForceCS::rb).op("Push", &RagdollForceCS::Push); }

void Pushable::Start() {
    rb = gameObject()->GetComponent<Rigidbody>();
    // A kinematic body ignores forces and hits, so the prop stands still until OnCollisionEnter
    // releases it.
    if (Rigidbody* body = rb.get()) body->setIsKinematic(true);
}

void Pushable::OnCollisionEnter(const Collision& collision) {
    Rigidbody* body = rb.get();
    if (collided || !body) return;
    // The struck collider may belong to a child, so the object that carries the rigid body is
    // preferred, and below the root's tag counts as well as its own.
    const GameObject* go = collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject;
    if (!go || !(chaser(go) || chaser(go->transform()->root()->gameObject()))) return;
    // Releasing happens once; later contacts return at the first check.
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
    // Direction is kept and only the length is cut: with a limit of 40, (60, 0, 80) of length 100
    // becomes (24, 0, 32).
    if (v.magnitude() > velLimit) body->setVelocity(v.normalized() * velLimit);
}

void crashedCar::Start() {
    if (!rb) rb = gameObject()->GetComponent<Rigidbody>();
    if (Rigidbody* body = rb.get()) body->AddForce(transform()->forward() * thrust, ForceMode::Impulse);
}

void Forcing::Start() {
    if (Collider* c = colli.get(); c && controlCollider) c->setEnabled(false);
    Rigidbody* body = rb.get();
    if (!body) return;
    body->setCenterOfMass({0, -0.5f, 0});
    if (randomize) {
        // The upward part is left as set, so a random throw keeps its lift. The default direction
        // (0, 1, 0) comes out unchanged.
        dir = {spread(dir.x), dir.y, spread(dir.z)};
        torqueDir = {spread(torqueDir.x), spread(torqueDir.y), spread(torqueDir.z)};
    }
    body->AddForce(dir * static_cast<float>(force), ForceMode::Impulse);
    body->AddTorque(torqueDir * static_cast<float>(torque), ForceMode::Impulse);
}

void Forcing::Update() {
    const Rigidbody* body = rb.get();
    // Clearing controlCollider below makes this a one-time switch, after which each Update ends
    // here.
    if (!controlCollider || !body || body->velocity().y >= kRising) return;
    if (Collider* c = colli.get()) c->setEnabled(true);
    controlCollider = false;
}

void ZeroVelocity::OnEnable() {
    Debug::Log("Zero Velocity");
    if (Rigidbody* body = rb.get(); body && !body->isKinematic()) projectile::ZeroVelocity(body);
}

void RagdollForceCS::Start() {
    if (!rb) rb = gameObject()->GetComponent<Rigidbody>();
}

void RagdollForceCS::Push(int force) {
    const GameManager* gm = GameManager::Instance.get();
    const GameObject* car = gm ? gm->getPlayer() : nullptr;
    const Rigidbody* carBody = car ? car->GetComponent<Rigidbody>() : nullptr;
    Rigidbody* body = rb.get();
    if (!carBody || !body) return;
    const Vector3 v = carBody->velocity();
    const float speed = v.magnitude();
    float push = static_cast<float>(force);
    // At speed 50 a force of 20 would give 1000, so the push drops to 10 and the product to 500. A
    // standing car gives a product of 0 and never reaches the division.
    if (speed * push > kMaxRagdollPush) push = kMaxRagdollPush / speed;
    // Direction plus up has a length of about 1.41 for level travel, so the impulse can reach
    // about 707 at the cap.
    body->AddForce((v.normalized() + Vector3::up()) * speed * push, ForceMode::Impulse);
}
