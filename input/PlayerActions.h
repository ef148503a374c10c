// The game's action set: the five driving actions, addressed everywhere by their index in
// the list (0 "Steer Left" to 4 "Power Steer"), and the steering axis made of the first two.
#pragma once

#include "input/action_set.h"

namespace Kontrollit {

class PlayerActions : public input::PlayerActionSet {
public:
    PlayerActions();

    input::PlayerAction& SteerLeft;
    input::PlayerAction& SteerRight;
    input::PlayerAction& BrakeReverse;
    input::PlayerAction& Turbo;
    input::PlayerAction& Handbrake;
    input::PlayerOneAxisAction Move;
    std::string debugMsg;

    // A set with the default bindings (one key and one pad control per action), the
    // listening options and the three listening callbacks.
    static std::unique_ptr<PlayerActions> CreateWithDefaultBindings();
};

}  // namespace Kontrollit
