// The test level's developer keys: each frame runs the round object's own (9 raises the
// wave, O wrecks the car, 7 grants extra lives) and adds 0 to send the police after the car.
#pragma once

#include "engine/core/gameobject.h"

class DevRound : public eng::Component {
public:
    void Update() override;
};
