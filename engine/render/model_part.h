// One shown part of a model built in code: a child object at a local position, with a mesh
// in one flat colour, or an empty pivot when no mesh is given.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

GameObject* ModelPart(GameObject* parent, const char* name, Vector3 at, MeshPtr mesh = nullptr, Color colour = {},
                      Shading shading = Shading::Lit);

}  // namespace eng
