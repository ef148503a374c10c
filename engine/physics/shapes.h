// Bullet shapes for the collider types, with the object's scale baked in.
#pragma once

#include "engine/physics/world.h"

namespace eng {

// Makes `p.shape` for the collider; `offset` is the shape centre in the collider's object
// space (scaled). False when the collider has no usable shape (logged once).
bool BuildShape(Collider* c, PhysicsObject& p, Vector3& offset, bool movesWithBody);
Vector3 ShapeOffset(const Collider* c);
// Gives a sphere collider's existing sphere shape its current radius; false when the
// collider or its shape is of another kind.
bool ResizeSphere(Collider* c, PhysicsObject& p);

}  // namespace eng
