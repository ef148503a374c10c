// The AI brain of a computer-driven car. So far it holds what the car model reads of it:
// the kind of car, the car it drives and whether it is parked asleep. The driving itself
// (goals, steering, throttle, obstacle rays, stuck handling) builds on this.
#pragma once

#include "engine/core/gameobject.h"

class CarControl;

class NPC : public eng::Component {
public:
    enum class NPCType : int { Cop = 0, Raider = 1, Civilian = 2, Helper = 3 };

    eng::Handle<CarControl> carCtrl;
    NPCType npcType = NPCType::Cop;
    // The car waits, parked, until woken; the car model skips its ground probe meanwhile.
    bool sleeping = false;
};
