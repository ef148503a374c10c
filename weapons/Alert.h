// The alert rule that turrets and laser pointers share: 0 always, 1 once raiders are out,
// 2 once the police are.
#pragma once

#include "game/GameManager.h"

namespace weapons {

inline bool AlertHolds(int mode) {
    const GameManager* gm = GameManager::Instance.get();
    switch (mode) {
        case 0: return true;
        case 1: return gm && gm->raiders;
        case 2: return gm && gm->cops;
        default: return false;
    }
}

}  // namespace weapons
