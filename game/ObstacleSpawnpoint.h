// One roadblock spot: ready while it is free and off screen; taken for good once a roadblock
// stands on it, unless it is told to cool down.
#pragma once

#include "engine/core/gameobject.h"

class CurrentVisibility;

class ObstacleSpawnpoint : public eng::Component {
public:
    bool isReady = true;
    bool occupied = false;
    bool coolingDown = false;
    float cooldown = 10;
    float coolingTime = 0;
    eng::Handle<CurrentVisibility> myVisibility;

    void Start() override;
    void Update() override;

    void Taken() { occupied = true; }
    void Cooldown();
    void CooldownReady();
};
