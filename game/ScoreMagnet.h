// The coin magnet round the player's car: collectable coins within its radius of the car are
// drawn in towards it, and the radius shrinks and grows back after each delivery. It sits on
// the level's coin pool and asks the broadphase for the coins near the car rather than riding
// along as a trigger, so nothing near the car is ever taken for something touching the car.
#pragma once

#include <array>

#include "engine/core/gameobject.h"

namespace eng {
class Collider;
}

class ScoreMagnet : public eng::Component {
public:
    float radius = 13;
    float magnetForce = 15;
    float currentRadius = 13;  // the radius in use; 0.1 just after a delivery

    void Start() override;
    void Update() override;
    void ScaleMyTrigger();

private:
    void pull();
    float growFrom_ = -1;  // game time the radius started growing back; below 0 when at full size
    std::array<eng::Collider*, 64> found_{};
};
