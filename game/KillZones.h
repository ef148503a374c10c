// What ends the round for a car that leaves the world: a height below which the player's car
// is destroyed, checked once a second, and a volume that destroys it on entry, once.
#pragma once

#include "engine/core/gameobject.h"

class KillPlayerBelowThis : public eng::Component {
public:
    void Start() override;
    void KillCheck();
};

class DestroyZone : public eng::Component {
public:
    bool playerEntered = false;

    void OnTriggerEnter(eng::Collider* other) override { touched(other); }
    void OnTriggerStay(eng::Collider* other) override { touched(other); }

private:
    void touched(eng::Collider* other);
};
