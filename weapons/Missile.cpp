/*
 * Flies a guided missile in two phases split by a timer. Start finds the object tagged Player and
 * schedules Ignite and Detonate; until Detonate sets `detonated`, which here means the motor is
 * on, FixedUpdate returns at once and physics alone moves the body. After that each step raises
 * the speed, turns the missile and pulls its velocity toward its nose. Both contact callbacks end
 * in Touch, which filters by layer, leaves the effects behind and destroys the missile.
 */
#include "weapons/Missile.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/ParticleSystemExtension.h"

using namespace eng;

REGISTER_COMPONENT(Missile) {
    t.field("mySmoke", &Missile::mySmoke).field("speed", &Missile::speed).field("acceleration", &Missile::acceleration);
    t.field("rb", &Missile::rb).field("deathPrefab", &Missile::deathPrefab).field("damage", &Missile::damage);
    t.field("homingSpeed", &Missile::homingSpeed).field("detonateTime", &Missile::detonateTime);
    t.field("homing", &Missile::homing).field("detonated", &Missile::detonated);
    t.field("homingActivated", &Missile::homingActivated).field("life", &Missile::life);
    t.op("Ignite", &Missile::Ignite).op("Detonate", &Missile::Detonate);
}

namespace {
const Name kIgnite("Ignite"), kDetonate("Detonate");
constexpr float kIgniteEarly = 0.2f;
constexpr float kSmokeRate = 20;
constexpr float kSteerFrom = 20;  // m/s
constexpr float kDeathCopyLife = 6;
}  // namespace

void Missile::Start() {
    // The set speed becomes the goal and the running speed starts at zero, so FixedUpdate can ease
    // it up from rest.
    initSpeed = speed;
    speed = 0;
    detonated = homingActivated = false;
    ParticleSystemExtension::SetEmissionRate(mySmoke.get(), 0);
    GameObject* player = GameObject::FindWithTag(Name("Player"));
    if (!player) {
        Debug::Log("missile has no target");
        Destroy(gameObject());
        return;
    }
    target = player->transform();
    targetPos = target->position();
    if (!rb) rb = GetComponent<Rigidbody>();
    if (Rigidbody* body = rb.get()) body->setUseGravity(true);
    Invoke(kIgnite, detonateTime - kIgniteEarly);
    Invoke(kDetonate, detonateTime);
    Destroy(gameObject(), life);
}

void Missile::Ignite() {
    if (Rigidbody* body = rb.get()) body->setUseGravity(false);
    ParticleSystemExtension::SetEmissionRate(mySmoke.get(), kSmokeRate);
}

void Missile::FixedUpdate() {
    Rigidbody* body = rb.get();
    if (!detonated || !body) return;
    const float t = Time::deltaTime();
    // Closes a share of the gap each step: with acceleration 2 and a step of 0.02 s that is 4
    // percent, so toward 10 the speed goes 0, 0.4, 0.784. The clamp keeps a long step from
    // overshooting.
    speed += (initSpeed - speed) * std::clamp(t * acceleration, 0.0f, 1.0f);
    if (homing && target) targetPos = target->position() + Vector3::up();
    if (body->velocity().magnitude() > kSteerFrom) homingActivated = true;
    Transform* self = transform();
    if (homingActivated) {
        const Vector3 to = targetPos - self->position();
        // A missile right on its target has no direction to look along, so it keeps its heading.
        if (to.sqrMagnitude() > 1e-8f) {
            targetRotation = Quaternion::LookRotation(to);
            self->setRotation(Quaternion::Slerp(self->rotation(), targetRotation, homingSpeed * t));
        }
    }
    const Vector3 v = body->velocity();
    body->setVelocity(v + (self->forward() * speed - v) * std::clamp(t * acceleration, 0.0f, 1.0f));
}

void Missile::OnCollisionEnter(const Collision& collision) { Touch(collision.collider); }
void Missile::OnTriggerEnter(Collider* other) { Touch(other); }

void Missile::Touch(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject();
    if (go == gameObject() || other->transform()->root() == transform()) return;
    const int layer = go->layer();
    if (layer != 16 && layer != 15 && layer != 0) return;
    if (const GameObject* blast = deathPrefab.get())
        Destroy(Instantiate(blast, transform()->position(), Quaternion::identity()), kDeathCopyLife);
    if (ParticleSystem* smoke = mySmoke.get()) {
        ParticleSystemExtension::SetEmissionRate(smoke, 0);
        // Detached before the missile is destroyed, or the smoke already in the air would vanish
        // with it.
        smoke->transform()->SetParent(nullptr);
        Destroy(smoke->gameObject(), kDeathCopyLife);
    }
    Destroy(gameObject());
}
