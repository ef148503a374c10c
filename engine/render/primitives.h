// Primitive shapes, flat-shaded, centred on the origin, with unit size unless told. Car and
// prop models are put together from these (see Mesh::Append).
#pragma once

#include "engine/render/mesh.h"

namespace eng::primitives {

MeshPtr Box(Vector3 size = {1, 1, 1});
// A box whose edges are cut at 45 degrees by `bevel` (clamped to a third of the smallest side).
MeshPtr BevelledBox(Vector3 size, float bevel);
MeshPtr Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
// Along Y, from -height/2 to +height/2.
MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
// Along Y; `height` includes the two half spheres.
MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
// Facing +Y, size x by z.
MeshPtr Plane(float sizeX = 10.0f, float sizeZ = 10.0f);
// Facing -Z (towards a camera looking along +Z), size x by y.
MeshPtr Quad(float sizeX = 1.0f, float sizeY = 1.0f);
// A ramp: full height at -Z, sloping down to nothing at +Z.
MeshPtr Wedge(Vector3 size = {1, 1, 1});

}  // namespace eng::primitives
