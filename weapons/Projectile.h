// What the laser bolt and the flame tongue share: a pooled projectile that is launched with
// an impulse each time it is switched on, grows to its end scale, shimmers between two
// colours and ends on its first valid hit or when its life runs out.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class Collider;
class Renderer;
class Rigidbody;
}  // namespace eng

struct ProjectileLook {
    eng::Color flameFrom{1, 0, 0, 1};
    eng::Color flameTo{1, 0.92156863f, 0.015686275f, 1};
    eng::Color lerpedColor{1, 1, 1, 1};
    float colorTime = 0;
    float endScale = 1.5f;
    float scalingSpeed = 5;

    void Scale(eng::Transform* t) const;
    void Shimmer(float birthTime, eng::Renderer* rend);
};

namespace projectile {
// Stops the body by making it kinematic and releasing it again.
void ZeroVelocity(eng::Rigidbody* rb);
// Stops the body, then pushes it along forward plus `upDir` of up.
void Launch(eng::Rigidbody* rb, const eng::Transform* t, float force, float upDir);
// The bottom centre of a collider's bounds: where damage for it is placed.
eng::Vector3 Foot(const eng::Collider* c);
}  // namespace projectile
