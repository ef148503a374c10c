/*
 * Shared helpers for projectiles: one part eases the scale and cycles the colour, the other clears
 * a body's motion, launches it and finds the bottom of a collider's bounds.
 */
#include "weapons/Projectile.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

using namespace eng;

void ProjectileLook::Scale(Transform* t) const {
    const Vector3 target = Vector3::one() * endScale;
    const Vector3 now = t->localScale();
    const Vector3 d = target - now;
    const float step = Time::deltaTime() * scalingSpeed;
    // Lands exactly on the target once it is within one step, so the scale does not swing past it.
    t->setLocalScale(d.magnitude() <= step ? target : now + d.normalized() * step);
}

void ProjectileLook::Shimmer(float birthTime, Renderer* rend) {
    colorTime = birthTime + Time::time();
    // Swings from 0 to 1 and back once per second: a colorTime of 0.75 gives 1.5, which folds back
    // to 0.5.
    const float k = Mathf::PingPong(2 * colorTime, 1);
    lerpedColor = Color::Lerp(flameFrom, flameTo, k);
    if (rend)
        if (MaterialPtr m = rend->material()) m->setColor(lerpedColor);
}

namespace projectile {

void ZeroVelocity(Rigidbody* rb) {
    if (!rb) return;
    rb->setIsKinematic(true);
    rb->setIsKinematic(false);
}

void Launch(Rigidbody* rb, const Transform* t, float force, float upDir) {
    ZeroVelocity(rb);
    if (rb && force != 0) rb->AddForce((t->forward() + t->up() * upDir) * force, ForceMode::Impulse);
}

Vector3 Foot(const Collider* c) {
    const Bounds b = c->bounds();
    return b.center - Vector3::up() * b.extents.y;
}

}  // namespace projectile
