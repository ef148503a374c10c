/*
 * A timed source of fire: while its object is on, it acts once per cycle until its lifespan ends,
 * then detaches and switches itself off. The flames and fires come from ExplosionPooler, and
 * without one a cycle does nothing.
 */
#include "weapons/DelayHurt.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "weapons/ExplosionPooler.h"

using namespace eng;

REGISTER_COMPONENT(DelayHurt) {
    t.field("cycle", &DelayHurt::cycle).field("lifespan", &DelayHurt::lifespan);
    t.field("spreading", &DelayHurt::spreading).field("mask", &DelayHurt::mask);
    t.field("doneCycles", &DelayHurt::doneCycles).field("removed", &DelayHurt::removed);
    t.op("Hurt", &DelayHurt::Hurt).op("Remove", &DelayHurt::Remove);
}

namespace {
constexpr int kMaxFound = 16;
constexpr int kSpreadTo = 3;
constexpr float kSpreadRadius = 5;
}  // namespace

// The overlap queries write up to kMaxFound entries straight into this buffer, so it must have its
// full size first.
void DelayHurt::Awake() { found_.resize(kMaxFound); }

// Resets the whole state, so a reused copy gets a fresh life. With a cycle of 1 s and a lifespan
// of 3.5 s it acts at about 1, 2 and 3 s and goes at 3.5 s.
void DelayHurt::OnEnable() {
    const float now = Time::time();
    doneCycles = 0;
    removed = false;
    deathTime = now + lifespan;
    nextCycle = now + cycle;
}

void DelayHurt::Update() {
    const float now = Time::time();
    if (now > nextCycle && now < deathTime) {
        Hurt();
        nextCycle = now + cycle;
    }
    if (!removed && now > deathTime) Remove();
}

void DelayHurt::Hurt() {
    if (!ExplosionPooler::current) return;
    // The first cycle burns in place even when spreading is on; fire moves to neighbours from the
    // second.
    if (spreading && doneCycles > 0) SpreadFire(kSpreadRadius);
    else HurtSingle(transform()->position());
    ++doneCycles;
}

void DelayHurt::HurtSingle(Vector3 pos) {
    if (GameObject* flame = ExplosionPooler::current ? ExplosionPooler::current->getFlame(0) : nullptr) {
        flame->transform()->setPosition(pos);
        flame->SetActive(true);
    }
}

void DelayHurt::SpreadFire(float radius) {
    ExplosionPooler* fx = ExplosionPooler::current.get();
    const int n = Physics::OverlapSphereNonAlloc(transform()->position(), radius, found_.data(), kMaxFound, mask);
    for (int i = 0; i < n && i < kSpreadTo; ++i) {
        Collider* c = found_[static_cast<size_t>(i)];
        if (c->gameObject() == gameObject()) continue;
        GameObject* fire = fx ? fx->getFire(0) : nullptr;
        if (!fire) continue;
        const Bounds b = c->bounds();
        // The top centre of the target's bounds: a centre height of 1 with a half-height of 0.5
        // puts the fire at 1.5.
        fire->transform()->setPosition(b.center + Vector3::up() * b.extents.y);
        // Parented with its world position kept, so the fire rides along with a moving target.
        fire->transform()->SetParent(c->transform(), true);
        fire->SetActive(true);
    }
}

void DelayHurt::HurtPlenty(float radius) {
    const int n = Physics::OverlapSphereNonAlloc(transform()->position(), radius, found_.data(), kMaxFound, mask);
    Debug::Log("spread fire to ", n);
    if (n <= 0) {
        HurtSingle(transform()->position());
        return;
    }
    // Counts flames lit rather than colliders seen, so skipping its own collider does not use up
    // one of the three.
    for (int i = 0, lit = 0; i < n && lit < kSpreadTo; ++i) {
        Collider* c = found_[static_cast<size_t>(i)];
        if (c->gameObject() == gameObject()) continue;
        HurtSingle(c->transform()->position());
        ++lit;
    }
}

void DelayHurt::Remove() {
    removed = true;
    // Detached before switching off, so the copy is not destroyed along with the object it was
    // burning on.
    transform()->SetParent(nullptr);
    gameObject()->SetActive(false);
}
