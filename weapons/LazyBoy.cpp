/*
 * Drives a charge that crawls along the ground, gathers speed and explodes on a timer, near a
 * target or at a rise too high to climb. Each Update sets the velocity, probes the ground, turns
 * toward the slope and then looks for targets. GroundProbe chooses between falling, following the
 * ground and exploding. All the ways to explode end in Explode, where isDone lets only the first
 * one count.
 */
#include "weapons/LazyBoy.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "weapons/Blast.h"

using namespace eng;

REGISTER_COMPONENT(LazyBoy) {
    t.field("pooledExplo", &LazyBoy::pooledExplo).field("myRoot", &LazyBoy::myRoot).field("mask", &LazyBoy::mask);
    t.field("collisionMask", &LazyBoy::collisionMask).field("explosionPrefab", &LazyBoy::explosionPrefab);
    t.field("particleChild", &LazyBoy::particleChild).field("manageParticle", &LazyBoy::manageParticle);
    t.field("rb", &LazyBoy::rb).field("force", &LazyBoy::force).field("upDir", &LazyBoy::upDir);
    t.field("delay", &LazyBoy::delay).field("triggerDelay", &LazyBoy::triggerDelay).field("isDone", &LazyBoy::isDone);
    t.field("yOffset", &LazyBoy::yOffset).field("imReady", &LazyBoy::imReady).field("speed", &LazyBoy::speed);
    t.field("crawlingSpeed", &LazyBoy::crawlingSpeed).field("maxSpeed", &LazyBoy::maxSpeed);
    t.field("maxStep", &LazyBoy::maxStep).field("proximity", &LazyBoy::proximity);
    t.op("Explode", &LazyBoy::Explode).op("TriggerReady", &LazyBoy::TriggerReady);
}

namespace {
const Name kExplode("Explode"), kTriggerReady("TriggerReady");
constexpr int kMaxFound = 8;
constexpr float kProbeFrom = 10, kProbeLength = 100;
}  // namespace

// The overlap query writes straight into this buffer, so its size must not be less than the
// kMaxFound passed there.
void LazyBoy::Awake() { found_.resize(kMaxFound); }

void LazyBoy::OnEnable() {
    isDone = false;
    imReady = false;
    birthTime = Time::time();
    readyTime = birthTime + triggerDelay;
    speed = crawlingSpeed;
    wantedRot = transform()->rotation();
    if (Rigidbody* body = rb.get(); body && force != 0)
        body->AddForce((transform()->forward() + transform()->up() * upDir) * force, ForceMode::Impulse);
    GroundProbe();
    if (ParticleSystem* fx = particleChild.get(); fx && manageParticle) {
        fx->Stop();
        Invoke(kTriggerReady, triggerDelay);
    }
    Invoke(kExplode, delay);
}

void LazyBoy::TriggerReady() {
    imReady = true;
    if (ParticleSystem* fx = particleChild.get()) fx->Play();
}

void LazyBoy::GroundProbe() {
    if (isDone) return;
    Rigidbody* body = rb.get();
    Transform* t = transform();
    RaycastHit hit;
    // Starting 10 above and reaching 100 down, the ray finds ground as far as 90 below the body.
    // On a miss gravity takes over and the speed falls back to a crawl.
    if (!Physics::Raycast(t->position() + Vector3::up() * kProbeFrom, Vector3::down(), hit, kProbeLength, mask)) {
        if (body) body->setUseGravity(true);
        speed = crawlingSpeed;
        return;
    }
    if (body) body->setUseGravity(false);
    // The rise is measured from the body, which rides yOffset above the last ground. With maxStep
    // 1 and yOffset 0.5, a body on ground at 2 sits at 2.5: ground at 3.4 gives 0.9 and is
    // climbed, ground at 3.6 gives 1.1 and sets it off. Drops give a negative value and pass.
    if (hit.point.y - t->position().y < maxStep) {
        t->setPosition(hit.point + Vector3::up() * yOffset);
        wantedRot = Quaternion::FromToRotation(t->up(), hit.normal) * t->rotation();
    } else {
        // A rise it cannot climb: a kerb or a wall.
        CancelInvoke();
        Explode();
    }
}

void LazyBoy::Update() {
    if (isDone) return;
    // Closes part of the gap to maxSpeed: from 2 toward 10, a frame of 0.02 s adds 1% of 8, or
    // 0.08. The clamp keeps a very long frame from overshooting.
    speed += (maxSpeed - speed) * std::clamp(Time::deltaTime() * 0.5f, 0.0f, 1.0f);
    Rigidbody* body = rb.get();
    // While gravity is on the velocity is left alone, or the fall would be overwritten.
    if (body && !body->useGravity()) body->setVelocity(transform()->forward() * speed);
    GroundProbe();
    // The probe may just have exploded the charge.
    if (isDone) return;
    transform()->setRotation(Quaternion::Lerp(transform()->rotation(), wantedRot, Time::deltaTime() * 8));
    if (!imReady) return;
    const int n = Physics::OverlapSphereNonAlloc(transform()->position(), proximity, found_.data(), kMaxFound,
                                                 collisionMask);
    if (n > 0 && Time::time() > readyTime) {
        CancelInvoke();
        Explode();
    }
}

void LazyBoy::Explode() {
    if (isDone) return;
    isDone = true;
    blast::FadeTrail(particleChild.get());
    blast::PlaceDamage(pooledExplo, transform()->position(), explosionPrefab);
    // Switched off last, since the calls above still use this object's trail and position.
    blast::Deactivate(myRoot.get(), gameObject());
}
