// Switches its object off `lifespan` seconds of game time after each enable; a pooled copy
// goes back to its pool that way. Switching the object off earlier drops the pending call.
#pragma once

#include "engine/core/gameobject.h"
#include "weapons/RandomizedLife.h"

class ObjectDestroyer : public eng::Component {
public:
    float lifespan = 2;
    bool randomize = false;

    void OnEnable() override;
    void OnDisable() override;
    void Destroy();

private:
    RandomizedLife draw_;
};
