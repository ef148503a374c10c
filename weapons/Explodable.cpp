/*
 * Runs a prop that can go off in two ways. A ram by a Player or Enemy sets `broken`, and Update
 * then counts `warningTime` down; hits lower `hp` and set it off at zero without that countdown.
 * Both ways meet in goOff, which starts the Explode routine once. LinkedCollision works apart from
 * this, holding a body still until its first knock.
 */
#include "weapons/Explodable.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/MyDebug.h"

using namespace eng;

namespace {
constexpr int kGroundLayer = 15;
const Name kPlayer("Player"), kEnemy("Enemy");

// The rigidbody's object is used when there is one, and the tag is read from the root, so a touch
// by a child part of a car counts too.
bool chaserHit(const Collision& c) {
    const GameObject* go = c.rigidbody ? c.rigidbody->gameObject() : c.gameObject;
    const GameObject* root = go ? go->transform()->root()->gameObject() : nullptr;
    return root && (root->CompareTag(kPlayer) || root->CompareTag(kEnemy));
}
}  // namespace

REGISTER_COMPONENT(Explodable) {
    using E = Explodable;
    t.field("hp", &E::hp).field("broken", &E::broken).field("exploded", &E::exploded);
    t.field("warningPrefab", &E::warningPrefab).field("warning", &E::warning);
    t.field("explosionPrefab", &E::explosionPrefab).field("warningTime", &E::warningTime);
    t.field("delay", &E::delay).field("ignitionDone", &E::ignitionDone);
    t.op("GotHit", &E::GotHit).op("Ignition", &E::Ignition);
}

REGISTER_COMPONENT(LinkedCollision) {
    t.field("linkedRB", &LinkedCollision::linkedRB).field("collided", &LinkedCollision::collided);
}

// With the default 1.5 the wait ends up between 0.05 and 1.5 seconds, so props set off together
// don't all blow at the same moment.
void Explodable::Start() { delay -= Random::Range(0.0f, 1.45f); }

void Explodable::Update() {
    if (!broken || exploded) return;
    warningTime -= Time::deltaTime();
    if (warningTime <= 0) goOff();
}

void Explodable::OnCollisionEnter(const Collision& collision) {
    if (broken || !chaserHit(collision)) return;
    broken = true;
    Ignition();
}

void Explodable::Ignition() {
    if (ignitionDone || !warningPrefab.get()) return;
    GameObject* copy = Instantiate(warningPrefab.get(), transform()->position(), Quaternion::identity());
    copy->transform()->SetParent(transform(), true);
    warning = copy;
    ignitionDone = true;
}

void Explodable::GotHit(int damage) {
    MyDebug::Log(gameObject()->name() + " got hit by " + std::to_string(damage));
    if (exploded) return;
    hp -= damage;
    // Shows the warning only; `broken` stays as it was, so a hit that leaves `hp` above zero
    // starts no countdown.
    Ignition();
    if (hp <= 0) goOff();
}

// The routine may first run a step later; the flag is set at once so it starts only once.
void Explodable::goOff() {
    if (exploded) return;
    exploded = true;
    StartCoroutine(Explode(), "Explode");
}

Routine Explodable::Explode() {
    exploded = true;
    co_await WaitForSeconds(delay);
    if (GameObject* blast = explosionPrefab.get()) Instantiate(blast, transform()->position(), Quaternion::identity());
    gameObject()->SetActive(false);
}

void LinkedCollision::Start() {
    if (Rigidbody* body = linkedRB.get()) {
        body->setIsKinematic(true);
        body->setUseGravity(false);
    }
}

void LinkedCollision::OnCollisionEnter(const Collision& collision) {
    Rigidbody* body = linkedRB.get();
    if (collided || !body || !collision.gameObject) return;
    // Touching the ground or the held body itself leaves `collided` false, so a later real knock
    // still releases the body.
    if (collision.gameObject->layer() == kGroundLayer || collision.gameObject == body->gameObject()) return;
    body->setIsKinematic(false);
    body->setUseGravity(true);
    collided = true;
}
