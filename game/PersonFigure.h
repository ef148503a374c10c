// The blocky figure every person on foot is made of: a body box on the root, a torso with
// the head, and two arms and two legs on pivots at the shoulders and hips, so that the
// clips of RobberClips.cpp swing them. The bones are named "Torso", "Torso/Head", "ArmL",
// "ArmR", "LegL" and "LegR"; a ragdoll of the same figure carries the same names, so a
// pose copies across by name.
#pragma once

#include <optional>

#include "engine/core/gameobject.h"
#include "engine/render/material.h"

namespace eng {
class MeshRenderer;
}  // namespace eng

struct FigureLook {
    eng::MaterialPtr clothes;                 // body, arms and legs
    eng::MaterialPtr head;                    // skin, or a mask
    std::optional<eng::Color> cap;            // a flat cap on the head (officers)
    bool gun = false;                         // a pistol in the right hand
};

// A lit material of one colour, or wearing a paint texture.
eng::MaterialPtr FigureMaterial(const char* name, eng::Color colour, eng::TexturePtr paint = nullptr);

// Builds the figure's parts under `root` on the layer that rays ignore; the returned body
// renderer sits on the root, so its being in view is the figure's.
eng::MeshRenderer* BuildFigure(eng::GameObject* root, const FigureLook& look);

// The bone `name` of `figure` ("Torso", "ArmL", ...), for the ragdoll builder.
eng::GameObject* FigureBone(eng::GameObject* figure, const char* name);
