// Spins the minigun's barrels with the gun's heat: still when cold, full speed once warm.
#pragma once

#include "engine/core/gameobject.h"

class GunControl2;

class BarrelSpin : public eng::Component {
public:
    eng::Handle<GunControl2> gun;
    float fullSpeed = 1440;  // degrees a second

    void Update() override;
};
