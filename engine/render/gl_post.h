// The GL side of the cameras' screen effects (post_effects.h): an offscreen picture with its
// depth, a few smaller pictures for blurs, and one full-screen program per set of passes.
#pragma once

#include <memory>

#include "engine/render/post_effects.h"

namespace eng::render {

// Null with one log line when the context cannot run the effects' shaders.
std::unique_ptr<PostBackend> CreateGlPostStack(bool gles);

}  // namespace eng::render
