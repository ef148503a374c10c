/*
 * Runs one use of a grenade or rocket: enabling rearms and launches it and schedules the fuse,
 * then a contact or the fuse leads to Explode, which places the damage and switches the object
 * off. Homing replaces the launch, since Update then rewrites the velocity each frame. It has to
 * be requested after the object is switched on, because OnEnable clears it. The isDone flag keeps
 * a use to one explosion.
 */
#include "weapons/Grenade.h"

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "weapons/Blast.h"
#include "weapons/Projectile.h"

using namespace eng;

REGISTER_COMPONENT(Grenade) {
    t.field("pooledExplo", &Grenade::pooledExplo).field("myRoot", &Grenade::myRoot).field("mask", &Grenade::mask);
    t.field("collisionMask", &Grenade::collisionMask).field("explosionPrefab", &Grenade::explosionPrefab);
    t.field("particleChild", &Grenade::particleChild).field("manageParticle", &Grenade::manageParticle);
    t.field("rb", &Grenade::rb).field("force", &Grenade::force).field("upDir", &Grenade::upDir);
    t.field("delay", &Grenade::delay).field("randomizeDelay", &Grenade::randomizeDelay);
    t.field("triggerDelay", &Grenade::triggerDelay).field("isDone", &Grenade::isDone);
    t.field("targetHelicopter", &Grenade::targetHelicopter).field("doDebug", &Grenade::doDebug);
    t.field("homing", &Grenade::homing).field("follow", &Grenade::follow).field("homingPos", &Grenade::homingPos);
    t.field("travelSpeed", &Grenade::travelSpeed).field("rotSpeed", &Grenade::rotSpeed);
    t.field("oneOff", &Grenade::oneOff);
    t.op("Explode", &Grenade::Explode).op("TriggerReady", &Grenade::TriggerReady);
}

namespace {
const Name kExplode("Explode"), kTriggerReady("TriggerReady");
}

// Has to run before the first OnEnable, which overwrites delay.
void Grenade::Awake() { baseDelay_ = delay; }

void Grenade::OnEnable() {
    isDone = false;
    birthTime = Time::time();
    readyTime = birthTime + triggerDelay;
    projectile::ZeroVelocity(rb.get());
    // A pooled grenade starts each use afresh: no homing left from the last shot, and a fuse
    // drawn from the one scene data gave, not from the last draw.
    homing = follow = false;
    target.reset();
    homingPos = Vector3::zero();
    // A base of 3.8 gives a random fuse between 1.9 and 3.8 seconds. Drawing from delay itself
    // could only shorten it with each reuse.
    delay = randomizeDelay ? Random::Range(0.5f * baseDelay_, baseDelay_) : baseDelay_;
    transform()->setLocalRotation(Quaternion::identity());
    if (force != 0) projectile::Launch(rb.get(), transform(), force, upDir);
    if (ParticleSystem* fx = particleChild.get(); fx && manageParticle) {
        fx->Stop();
        Invoke(kTriggerReady, triggerDelay);
    }
    // Comes after the launch, because homing zeroes the velocity that the launch gave.
    if (GameManager* gm = GameManager::Instance.get(); gm && targetHelicopter)
        if (GameObject* heli = gm->enemyHelicopter.get()) setHomingAndFollow(heli->transform());
    Invoke(kExplode, delay);
}

void Grenade::TriggerReady() {
    if (ParticleSystem* fx = particleChild.get()) fx->Play();
}

// Tips the nose halfway towards world up, so a level rocket starts out at 45 degrees and climbs
// before Update bends it to the point. If a target is already being followed it still wins, as
// Update overwrites homingPos from it.
void Grenade::setHoming(Vector3 targetPos) {
    homingPos = targetPos;
    homing = true;
    transform()->setRotation(Quaternion::LookRotation(transform()->forward() + Vector3::up()));
    projectile::ZeroVelocity(rb.get());
}

// The first target sticks: while it is valid and being followed, later calls are ignored.
void Grenade::setHomingAndFollow(Transform* followTarget) {
    if (!followTarget || (follow && target)) return;
    homing = true;
    target = followTarget;
    homingPos = followTarget->position();
    transform()->LookAt(homingPos);
    projectile::ZeroVelocity(rb.get());
    follow = true;
}

void Grenade::Update() {
    if (!homing) return;
    // If the target goes away, homingPos keeps its last position and the rocket flies on to that
    // point.
    if (follow && target) homingPos = target->position();
    Transform* t = transform();
    const Vector3 to = homingPos - t->position();
    // Closer than 0.0001 there is no usable direction, so the heading stays. Otherwise each frame
    // closes part of the angle: rotSpeed 2 and a frame of 0.02 seconds turn it by 4 percent of
    // what remains.
    if (to.sqrMagnitude() > 1e-8f)
        t->setRotation(Quaternion::Slerp(t->rotation(), Quaternion::LookRotation(to), Time::deltaTime() * rotSpeed));
    // Speed follows the nose, not the line to the target, so the path is a curve.
    if (Rigidbody* body = rb.get()) body->setVelocity(t->forward() * static_cast<float>(travelSpeed));
}

void Grenade::OnCollisionEnter(const Collision& collision) { Touch(collision.collider, " COLLIDED with "); }

void Grenade::OnTriggerEnter(Collider* other) { Touch(other, " TRIGGER HIT with "); }

void Grenade::Touch(Collider* other, const char* how) {
    if (isDone || !other || Time::time() < readyTime) return;
    if (!(mask & LayerMask::Bit(other->gameObject()->layer()))) return;
    if (doDebug) MyDebug::Log(gameObject()->name(), how, other->gameObject()->name());
    // Drops the pending fuse and effect start, so that neither goes off in a later use of the same
    // copy.
    CancelInvoke();
    Explode();
}

void Grenade::Explode() {
    if (isDone) return;
    isDone = true;
    blast::FadeTrail(particleChild.get());
    blast::PlaceDamage(pooledExplo, transform()->position(), explosionPrefab);
    Transform* t = transform();
    // The damage is placed before this, while the transform still marks the spot of the explosion.
    // The body is then moved to the same place as the transform, so the two agree for the next
    // use.
    t->setLocalPosition(Vector3::zero());
    projectile::ZeroVelocity(rb.get());
    if (Rigidbody* body = rb.get()) body->MovePosition(t->position());
    blast::Deactivate(myRoot.get(), gameObject());
    if (oneOff) Destroy(myRoot ? myRoot.get() : gameObject());
}
