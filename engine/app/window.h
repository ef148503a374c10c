// The SDL window and its GL context (desktop GL 3.3 core, or GLES 3.0 where that is all
// there is). Engine-internal: the app opens it and installs it as the display.
#pragma once

#include <string>

#include "engine/render/screen.h"

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;

namespace eng::app {

class Window final : public DisplayBackend {
public:
    ~Window() override;
    // False with one log line (no display, no context); the game then runs headless.
    bool Open(int width, int height, const char* title);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    bool isGles() const { return gles_; }
    const char* glslVersion() const { return gles_ ? "#version 300 es" : "#version 330 core"; }
    SDL_Window* sdl() const { return window_; }
    void* context() const { return context_; }
    void Swap();
    // The drawable size, after the window changed.
    void RefreshSize();

    void setResolution(int width, int height, bool fullScreen) override;
    void setVSync(int count) override;
    void setCursorVisible(bool on) override;
    void setCursorLock(CursorLockMode mode) override;
    void setCursorImage(const TexturePtr& texture, Vector2 hotspot) override;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    SDL_Cursor* cursor_ = nullptr;
    SDL_Surface* cursorSurface_ = nullptr;
};

}  // namespace eng::app
