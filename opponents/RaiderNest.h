// The raiders' nest: a trigger round a camp in the desert. The player driving in wakes the
// nest's raider cars at once and every other raider in their next frame, is paid the nest's
// value (enough to bring the police too), and the nest is gone.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

class NPC;

class RaiderNest : public eng::Component {
public:
    int value = 300;
    bool globalAlert = false;  // wake every raider instead of the members
    std::vector<eng::Handle<NPC>> members;
    bool alerted = false;

    void AlertMembers();
    void OnTriggerEnter(eng::Collider* other) override;
};
