// The GL drawing side.
#include "engine/render/gl_backend.h"

#include "engine/core/log.h"

namespace eng::render {

std::unique_ptr<DrawBackend> CreateGlBackend(bool) {
    Debug::LogWarning("getaway: this build draws nothing yet; running headless");
    return nullptr;
}

unsigned int GlTextureName(const Texture2D*) { return 0; }

}  // namespace eng::render
