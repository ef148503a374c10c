// A handful of coins from the level's coin pool, thrown out round a point: each worth 1,
// scattered up to `spawnArea` metres along the world's x and z, pushed up and out from
// half a metre below the point. No pool, or no free coin: fewer coins.
#pragma once

#include "engine/core/math.h"

int BurstCoins(eng::Vector3 at, int value, float spawnArea, float exploForce);
