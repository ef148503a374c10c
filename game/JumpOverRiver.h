// The map's river jump: a car that passes its trigger (high over the river, off a ramp)
// marks the map's special task done, once the round has gone on for `delay` seconds more.
#pragma once

#include "engine/core/gameobject.h"

class JumpOverRiver : public eng::Component {
public:
    int taskID = 1;
    float delay = 2;
    bool triggered = false;
    bool done = false;
    float triggerTime = 0;
    float endTime = 0;
    float debugTime = 0;

    void OnTriggerEnter(eng::Collider* other) override;
    void Update() override;
};
