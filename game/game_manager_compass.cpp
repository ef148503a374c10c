/*
 * Picks the compass target's name by mode, or an empty string while timerWorking is set.
 */
#include "game/GameManager.h"
#include "game/MyUtils.h"

std::string GameManager::getTargetPlaceNameClean() const {
    if (timerWorking) return "";
    std::string name;
    if (currentCompassDir == 1) name = playerCarPopulated ? currentTarget : currentClosest;
    else if (currentCompassDir == 2) name = "Exit";
    return name.size() < 2 ? std::string() : MyUtils::ToUpper(name);
}
