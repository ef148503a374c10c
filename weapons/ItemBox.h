// The item box: floats above the player's car for `dropDelay` seconds and then, or when
// the car's body touches it first, hands out the next perk card and switches itself off.
#pragma once

#include "engine/core/gameobject.h"

class ItemBox : public eng::Component {
public:
    bool aktivoitu = false;
    float dropDelay = 2.6f;
    float dropTime = 0;
    int heightOffset = 6;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void EquipItem();
};
