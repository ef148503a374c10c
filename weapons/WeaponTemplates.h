// Layer masks the weapon templates share.
#pragma once

#include <cstdint>

namespace weapons {

// What the player's shots and damage reach: everything but the player's own car and the
// layers no shot should touch.
uint32_t ShotMask();
// What enemy shots reach: the player's car among the rest, but not the gun's targets.
uint32_t EnemyShotMask();
// What enemy damage hurts: the player's car alone, so police fire spares the police.
uint32_t EnemyDamageMask();

}  // namespace weapons
