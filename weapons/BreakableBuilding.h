// A building that collapses when the player's car drives into it: its whole collider gives
// way and its loose parts, held still until then, fall under physics.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

namespace eng {
class Rigidbody;
class Collider;
}  // namespace eng

class BreakableBuilding : public eng::Component {
public:
    std::vector<eng::Handle<eng::Rigidbody>> myParts;
    bool broken = false;
    eng::Handle<eng::Collider> colli;

    void Awake() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    void Rumble();
};
