/*
 * Drives one flame from launch to removal. Enabling the object resets its state and launches it,
 * Update grows and shimmers it and checks two clocks, and both kinds of contact go through one
 * filter that ignites what was hit. The isDone flag is shared by contact, ignition and both
 * removals, so one use sets fire to one target at most. Both removals stop the particle effect
 * before they switch the object off, and switching it on again begins the next use.
 */
#include "weapons/Flame.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/MyDebug.h"
#include "game/ParticleSystemExtension.h"
#include "weapons/BulletPooler.h"

using namespace eng;

REGISTER_COMPONENT(Flame) {
    t.field("mask", &Flame::mask).field("myRoot", &Flame::myRoot).field("rb", &Flame::rb);
    t.field("force", &Flame::force).field("upDir", &Flame::upDir).field("yFix", &Flame::yFix);
    t.field("delay", &Flame::delay).field("doDebug", &Flame::doDebug).field("myRend", &Flame::myRend);
    t.field("collisionMask", &Flame::collisionMask).field("explosionPrefab", &Flame::explosionPrefab);
    t.field("firePrefab", &Flame::firePrefab).field("particleChild", &Flame::particleChild);
    t.field("manageParticle", &Flame::manageParticle).field("triggerDelay", &Flame::triggerDelay);
    t.field("isDone", &Flame::isDone).field("triggered", &Flame::triggered);
    t.op("Remove", &Flame::Remove).op("RemoveWithSmoke", &Flame::RemoveWithSmoke);
}

namespace {
// One-off fire and smoke copies go away after this long.
constexpr float kOneOffLife = 6;
}

// The reset comes first because a pooled copy still has the pose, scale and flags of its last use.
// The launch comes after the pose is final, since it works from the transform.
void Flame::OnEnable() {
    Transform* t = transform();
    t->setLocalPosition(Vector3::zero());
    t->setLocalRotation(Quaternion::identity());
    t->setLocalScale(Vector3::one());
    isDone = removed = triggered = false;
    birthTime = Time::time();
    readyTime = birthTime + triggerDelay;
    // With the local rotation just reset, up() is the parent's up axis, so the offset follows a
    // tilted parent.
    if (yFix != 0) t->setPosition(t->position() + t->up() * yFix);
    projectile::Launch(rb.get(), t, force, upDir);
    if (ParticleSystem* fx = particleChild.get(); fx && manageParticle) fx->Stop();
}

void Flame::OnDisable() { projectile::ZeroVelocity(rb.get()); }

void Flame::Update() {
    look.Scale(transform());
    look.Shimmer(birthTime, myRend.get());
    // Both clocks count from birthTime. With the defaults of 0 and 3.8, the effect starts at the
    // first Update after the launch and the smoke comes once 3.8 seconds have passed.
    if (!triggered && Time::time() > birthTime + triggerDelay) TriggerReady();
    if (!removed && Time::time() > birthTime + delay) RemoveWithSmoke();
}

void Flame::TriggerReady() {
    triggered = true;
    if (ParticleSystem* fx = particleChild.get()) fx->Play();
}

void Flame::OnTriggerEnter(Collider* other) { Touch(other, " TRIGGER HIT with "); }

void Flame::OnCollisionEnter(const Collision& collision) { Touch(collision.collider, " COLLIDED with "); }

// Contacts before readyTime are dropped, not kept for later, and a layer outside the mask does not
// end the flame.
void Flame::Touch(Collider* other, const char* how) {
    if (isDone || !other || Time::time() < readyTime) return;
    if (!(mask & LayerMask::Bit(other->gameObject()->layer()))) return;
    if (doDebug) MyDebug::Log(gameObject()->name(), how, other->gameObject()->name());
    Ignite(other->transform(), projectile::Foot(other));
}

// Checks isDone itself because it can be called without Touch. The prefab copy is used only when
// there is no pool at all; a pool with nothing to give is just logged. The flame is removed in
// each case.
void Flame::Ignite(Transform* parent, Vector3 point) {
    if (isDone) return;
    isDone = true;
    if (BulletPooler* pool = BulletPooler::current.get()) {
        if (GameObject* fire = pool->getPDamage(kFireDamage)) {
            // A pooled fire may still hang on what it last burned, so it is detached before it is
            // placed. It is switched on last, when place and parent are final.
            fire->transform()->SetParent(nullptr);
            fire->transform()->SetPositionAndRotation(point, Quaternion::identity());
            fire->transform()->SetParent(parent, true);
            fire->SetActive(true);
        } else {
            MyDebug::Log("error getting damage obj from pool");
        }
    } else if (const GameObject* original = firePrefab.get()) {
        Destroy(Instantiate(original, point, Quaternion::identity(), parent), kOneOffLife);
    }
    Remove();
}

void Flame::StopEffect() {
    ParticleSystem* fx = particleChild.get();
    if (!fx) return;
    // The effect stays with the pooled flame, so that each use finds it in place.
    ParticleSystemExtension::SetEmissionRate(fx, 0);
    fx->Stop();
}

// Prefers the root, so that everything under it goes off together with the flame.
void Flame::Deactivate() {
    if (GameObject* root = myRoot.get()) root->SetActive(false);
    else gameObject()->SetActive(false);
}

void Flame::Remove() {
    isDone = true;
    StopEffect();
    Deactivate();
}

void Flame::RemoveWithSmoke() {
    removed = isDone = true;
    StopEffect();
    if (const GameObject* smoke = explosionPrefab.get())
        Destroy(Instantiate(smoke, transform()->position(), Quaternion::identity()), kOneOffLife);
    Deactivate();
}
