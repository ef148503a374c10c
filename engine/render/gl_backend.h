// The GL drawing side of the render module. Needs a current GL 3.3 core or GLES 3.0 context.
#pragma once

#include <memory>

#include "engine/render/render_module.h"

namespace eng::render {

// Null with one log line when the context lacks what the renderer needs.
std::unique_ptr<DrawBackend> CreateGlBackend(bool gles);
// The GL texture name of a texture (uploaded on first use), for the debug GUI.
unsigned int GlTextureName(const Texture2D* texture);

}  // namespace eng::render
