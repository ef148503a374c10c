/*
 * Keeps screen, quality and cursor settings in one process-wide ScreenState, which the static
 * methods read and write. Where the window is concerned, setters also call the display backend if
 * one is installed. Window size is the exception to storing first: with a backend, it changes only
 * once ReportSize is called.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

namespace {
struct ScreenState {
    int width = 1280, height = 720;
    int displayWidth = 1280, displayHeight = 720;
    bool fullScreen = false;
    int quality = 1;
    int vsync = 1;
    bool cursorVisible = true;
    CursorLockMode lock = CursorLockMode::None;
    TexturePtr cursor;
    DisplayBackend* backend = nullptr;
};
// Created on first use, so it also works when called from another file's static initialiser.
ScreenState& st() {
    static ScreenState s;
    return s;
}

// The position in this list is the quality index, so the initial quality of 1 means "Medium".
const std::vector<QualityLevel>& levels() {
    static const std::vector<QualityLevel> l = {
        {"Low", 0, 0.5f, 0.0f, 0, 0},
        {"Medium", 0, 1.0f, 40.0f, 1, 1024},
        {"High", 4, 1.0f, 80.0f, 2, 2048},
    };
    return l;
}
}  // namespace

// Stores the pointer without owning it; values set earlier are not sent to the new backend.
void SetDisplayBackend(DisplayBackend* backend) { st().backend = backend; }

int Screen::width() { return st().width; }
int Screen::height() { return st().height; }
float Screen::dpi() { return 96.0f; }
bool Screen::fullScreen() { return st().fullScreen; }
void Screen::setFullScreen(bool on) { SetResolution(st().width, st().height, on); }
int Screen::displayWidth() { return st().displayWidth; }
int Screen::displayHeight() { return st().displayHeight; }

void Screen::SetResolution(int w, int h, bool fs) {
    // A refused size leaves everything as it was, the full-screen flag included.
    if (w < 1 || h < 1) {
        Debug::LogWarning("Screen.SetResolution: ", w, " x ", h, " is not a size; kept ", st().width, " x ",
                          st().height);
        return;
    }
    st().fullScreen = fs;
    // With a backend, width() and height() keep the old size until the real one is reported;
    // without one, the request itself becomes the size.
    if (st().backend) st().backend->setResolution(w, h, fs);
    else ReportSize(w, h);
}

void Screen::ReportSize(int w, int h) {
    // A reported size of 0 is stored as 1, so readers can divide by it.
    st().width = std::max(1, w);
    st().height = std::max(1, h);
}

void Screen::ReportDisplay(int w, int h) {
    st().displayWidth = std::max(1, w);
    st().displayHeight = std::max(1, h);
}

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> out;
        for (const auto& l : levels()) out.push_back(l.name);
        return out;
    }();
    return n;
}

int QualitySettings::GetQualityLevel() { return st().quality; }

void QualitySettings::SetQualityLevel(int index, bool) {
    // Keeps current() inside the list: with three levels, 7 becomes 2 and -1 becomes 0.
    st().quality = std::clamp(index, 0, static_cast<int>(levels().size()) - 1);
}

const QualityLevel& QualitySettings::current() { return levels()[st().quality]; }
int QualitySettings::vSyncCount() { return st().vsync; }

void QualitySettings::setVSyncCount(int count) {
    st().vsync = std::clamp(count, 0, 4);
    // The backend gets the clamped count, not the caller's.
    if (st().backend) st().backend->setVSync(st().vsync);
}

bool Cursor::visible() { return st().cursorVisible; }

void Cursor::setVisible(bool on) {
    st().cursorVisible = on;
    if (st().backend) st().backend->setCursorVisible(on);
}

CursorLockMode Cursor::lockState() { return st().lock; }

void Cursor::setLockState(CursorLockMode mode) {
    st().lock = mode;
    if (st().backend) st().backend->setCursorLock(mode);
}

// The hot spot is only forwarded, not stored, and the cursor mode is ignored.
void Cursor::SetCursor(TexturePtr texture, Vector2 hotspot, CursorMode) {
    st().cursor = texture;
    if (st().backend) st().backend->setCursorImage(texture, hotspot);
}

TexturePtr Cursor::image() { return st().cursor; }

}  // namespace eng
