// An exit of the map: driving into it ends the round as a win, once per level.
#pragma once

#include "engine/core/gameobject.h"

class ExitZone : public eng::Component {
public:
    bool playerEntered = false;

    void OnTriggerEnter(eng::Collider* other) override { PlayerEntered(other); }
    void OnTriggerStay(eng::Collider* other) override { PlayerEntered(other); }
    void PlayerEntered(eng::Collider* other);
};
