// What a police car carries for the fight: the "Enemy" tag that damage objects look for, a
// target on the player's gun layer that the player's turret finds, and a gun on its roof
// mount that its driver licenses.
#pragma once

#include "engine/core/gameobject.h"

namespace weapons {

void ArmPoliceCar(eng::GameObject* root);
// The player's sidekick car: the same roof gun, aimed at the closest enemy target and firing
// the player's bullets.
void ArmHelperCar(eng::GameObject* root);

}  // namespace weapons
