// Builds a whole car object tree from a shape: body and cabin meshes, four wheel colliders
// with wheel models that turn and steer, head, brake and reverse lights (tagged "CarLight"),
// the children the game looks for ("gunRoot", "guns", "shooters", "particles"), the body,
// its collider and a configured CarControl.
//
// Layout: the root sits at the centre of the lower body; the ground is clearance plus half
// the body height below it. Each wheel object "WheelFL", "WheelFR", "WheelRL", "WheelRR"
// carries its WheelCollider; its first child "pivot" follows the wheel's pose, and the
// pivot's first child "tire" is the model that flies off in a wreck.
#pragma once

#include "engine/core/gameobject.h"
#include "vehicles/car_shapes.h"

// Police and civilian cars get their AI driver unless withDriver is off.
void BuildCar(eng::GameObject* root, const CarShape& shape, bool withDriver = true);
// The damage model of the car built by BuildCar (car_damage_parts.cpp).
void AddDamageModel(eng::GameObject* root, const CarShape& shape);
