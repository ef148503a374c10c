// One burst of coins where it first runs (a cash machine blown open), which brings the
// police; it switches itself off 2 s later.
#pragma once

#include "engine/core/gameobject.h"

class MoneyExplosion : public eng::Component {
public:
    int value = 1;
    float spawnArea = 3;
    float exploForce = 3500;
    bool alertCops = true;

    void Start() override;
    void Remove();
};
