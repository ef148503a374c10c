// Triggers placed in levels and on effects: one that shoots the first thing it touches, one
// that starts bullet time when the player's car drives into it, and one that kills enemies.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

class AreaDamage : public eng::Component {
public:
    uint32_t mask = eng::LayerMask::Everything;
    int damage = 1;

    void OnTriggerEnter(eng::Collider* other) override;
};

class BulletTimeTrigger : public eng::Component {
public:
    float duration = 2;
    bool triggered = false;

    void Awake() override;
    void OnTriggerEnter(eng::Collider* other) override;
};

class triggerDestroy : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider* other) override;
};
