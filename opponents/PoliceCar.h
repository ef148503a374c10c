// What the AI car templates carry for the chase; a police car template carries for the chase, beside its car model and arms: the
// enemy marker, the visibility tracker on its painted body (where the renderer's notices
// arrive), and its driver linked to its gun, damage receiver and tracker, with the layers
// its obstacle rays look at.
#pragma once

#include <cstdint>

#include "engine/core/gameobject.h"

namespace opponents {

// Layers the AI's obstacle rays see: everything but ground, water, money, debris, the
// player's see-through copies, gun targets, kill planes and what rays ignore.
uint32_t ObstacleRayMask();

void FitPoliceCar(eng::GameObject* root);
// A raider or sidekick car: its driver linked as a police car's is, but no enemy marker
// (raiders sleeping in their nest must not fill the round's police cap).
void FitAICar(eng::GameObject* root);
// A civilian car: the tracker and the obstacle rays. Its driver is not linked to the damage
// receiver, so a car stuck in traffic is lifted free or, unseen, taken off the road rather
// than wrecked; shots and crashes still wreck it.
void FitCivilianCar(eng::GameObject* root);

}  // namespace opponents
