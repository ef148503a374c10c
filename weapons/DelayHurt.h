// Fire that keeps burning where it was put: every `cycle` seconds it lights a flame from the
// effect pool at its own place (or, spreading, fires on up to three things near it), and
// after `lifespan` it switches itself off. Attached to a car, the fire rides along.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class Collider;
}

class DelayHurt : public eng::Component {
public:
    float cycle = 0.49f;
    float lifespan = 3.2f;
    int doneCycles = 0;
    float deathTime = 0;
    float nextCycle = 0;
    bool spreading = false;
    uint32_t mask = eng::LayerMask::Everything;
    bool removed = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Hurt();
    void HurtSingle(eng::Vector3 pos);
    void SpreadFire(float radius);
    void HurtPlenty(float radius);
    void Remove();

private:
    std::vector<eng::Collider*> found_;
};
