// A shooter that stands still (a gunman on a roof, a raider's post): while the police are
// out it aims its gun at the player when the player is within range. It may start asleep and
// wakes on "Alert". Its gun fires only when its owner grants it (see licenseToKill).
#pragma once

#include "engine/core/gameobject.h"

class GunControl;

class NPCStatic : public eng::Component {
public:
    eng::Handle<GunControl> gunCtrl;
    eng::Handle<eng::Transform> target;
    bool sleeping = false;
    bool onShootingRange = false;
    eng::Vector3 dirToTarget{0, 0, 1};
    float shootDistance = 10;
    bool targetOnSight = false;
    // Whether the shooter grants its gun leave to fire while the player is in range.
    bool licensesGun = false;

    void Alert() { sleeping = false; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
};
