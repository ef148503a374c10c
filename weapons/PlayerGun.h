// The turret on the player's car: a model on the car's "gunRoot" with a barrel of the
// weapon's kind and a muzzle, the shot and minigun sound sources, and the gun itself.
#pragma once

#include "engine/core/gameobject.h"

class GunControl2;

namespace weapons {

// Builds the turret for `weapon` (a weapon index) on the car's "gunRoot" and adds the gun;
// null with one log line when the car has no "gunRoot".
GunControl2* MountPlayerGun(eng::GameObject* car, int weapon);

}  // namespace weapons
