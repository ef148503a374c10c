// Test levels only: starts a round at the level's first frame, standing in for the player
// spawner of the real maps.
#pragma once

#include "engine/core/gameobject.h"

class TestRoundStarter : public eng::Component {
public:
    void Start() override;
};
