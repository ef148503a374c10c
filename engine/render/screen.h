// The screen, the quality levels and the mouse cursor. In a window they act on it; in a
// headless run they keep their values so game code reads back what it set.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    static void setFullScreen(bool on);
    static void SetResolution(int width, int height, bool fullScreen);
    // The size the window system reports for the whole display (the desktop), or the
    // headless screen.
    static int displayWidth();
    static int displayHeight();
    // The window tells the screen its real size after a change or a resize.
    static void ReportSize(int width, int height);
    static void ReportDisplay(int width, int height);
};

struct QualityLevel {
    std::string name;
    int antiAliasing = 0;         // samples; 0 off
    float particleFactor = 1.0f;  // share of particles drawn
    float shadowDistance = 0.0f;  // how far from the camera the sun's shadows reach; 0 none
    int pixelLightCount = 1;
    int shadowResolution = 0;     // texels a side of the sun's shadow map
};

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Clamped to the levels there are.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const QualityLevel& current();
    static int vSyncCount();
    static void setVSyncCount(int count);   // 0 off, 1 every refresh
    static int antiAliasing() { return current().antiAliasing; }
};

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };
enum class CursorMode { Auto = 0, ForceSoftware = 1 };

class Cursor {
public:
    static bool visible();
    static void setVisible(bool on);
    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);
    // Null texture: the system arrow. The hot spot is in pixels from the top-left corner.
    static void SetCursor(TexturePtr texture, Vector2 hotspot, CursorMode mode = CursorMode::Auto);
    static TexturePtr image();
};

// What the window does with the settings above; installed by the app when it has a window.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual void setResolution(int width, int height, bool fullScreen) = 0;
    virtual void setVSync(int count) = 0;
    virtual void setCursorVisible(bool on) = 0;
    virtual void setCursorLock(CursorLockMode mode) = 0;
    virtual void setCursorImage(const TexturePtr& texture, Vector2 hotspot) = 0;
};
void SetDisplayBackend(DisplayBackend* backend);

}  // namespace eng
