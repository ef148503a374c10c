// Writing a picture of the rendered frame (with the GUI over it) as PNG.
#pragma once

#include <string>

namespace eng {

class ScreenCapture {
public:
    // The picture of this frame is written once it has been drawn, at `superSize` times the
    // screen size. Headless runs have no picture: one log line, nothing written.
    static void CaptureScreenshot(const std::string& path, int superSize = 1);
};

// Writes RGBA pixels (row 0 at the top) as PNG; false with one log line when it cannot.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba);

}  // namespace eng
