// The turret on the player's car: a model on the car's "gunRoot" with a barrel of the
// weapon's kind and a muzzle, the shot and minigun sound sources, and the gun itself.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/renderer.h"

class GunControl2;

namespace weapons {

// Builds the turret for `weapon` (a weapon index) on the car's "gunRoot" and adds the gun;
// null with one log line when the car has no "gunRoot".
GunControl2* MountPlayerGun(eng::GameObject* car, int weapon);

// The turret model alone (head and the barrel of the weapon's kind) under `parent`, for the
// turret and for the garage's weapon panel; its renderers go to `shown` and the muzzle's
// distance ahead to `reach` when asked.
eng::GameObject* BuildGunModel(eng::Transform* parent, int weapon, std::vector<eng::Handle<eng::Renderer>>* shown = nullptr,
                               float* reach = nullptr);

}  // namespace weapons
