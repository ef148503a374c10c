// The watcher a parked police car carries: once the chase is on it looks round every
// `frequency` seconds and wakes its car when the player's car is within `sightDistance`;
// a ram faster than 7 m/s wakes it at once and starts the chase.
#pragma once

#include "engine/core/gameobject.h"

class NPC;

class NPCAlert : public eng::Component {
public:
    float frequency = 1.25f;
    float sightDistance = 50;
    bool alerted = false;
    eng::Handle<NPC> NPCScript;

    void LookForPlayer();

    void Start() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};
