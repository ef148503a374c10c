/*
 * Leaves a screenshot request with the render module and writes finished pixels as PNG.
 */
#include "engine/render/screen_capture.h"

#include <stb/stb_image_write.h>  // implemented by Debian's libstb

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/render_module.h"

namespace eng {

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    auto& m = render::RenderModule::get();
    if (!m.backend()) {
        Debug::LogWarning("ScreenCapture: no picture of \"", path, "\": this run has no window");
        return;
    }
    // Only one request is held, so a second one made while this is pending replaces its path and
    // scale.
    m.pendingCapture = path;
    m.captureSuperSize = superSize < 1 ? 1 : superSize;
}

bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba) {
    // Rows must be tightly packed, four bytes a pixel: the stride is width * 4.
    if (width < 1 || height < 1 || !rgba || !stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        Debug::LogError("ScreenCapture: cannot write \"", path, "\"");
        return false;
    }
    return true;
}

}  // namespace eng
