// Picks a homing target for a rocket: a box cast ahead finds the first breakable, civilian,
// obstacle or enemy, and the rocket steers to where it stood. Skipped when the player aims
// with the mouse.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

class Grenade;

class HomingAim : public eng::Component {
public:
    eng::Handle<Grenade> myGrenade;
    uint32_t mask = eng::LayerMask::Everything;
    int shootDistance = 200;
    float boxWidth = 0.2f, boxHeight = 0.5f, boxDepth = 0.05f;
    bool bulletHit = false;
    eng::Vector3 targetPos;

    // A pooled rocket picks afresh each time it is launched.
    void OnEnable() override;
    void BoxcastShoot();
};
