/*
 * Owns the SDL window, its OpenGL context and the custom cursor, and passes display settings from
 * the engine on to SDL. Open tries one kind of context after another; if none works it gives back
 * what it took and returns false, so the game can run without a display. On success it applies the
 * vsync setting and reports the sizes to Screen. Close undoes all this and can be called more than
 * once, and the setters do nothing while there is no window.
 */
#include "engine/app/window.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"

namespace eng::app {

Window::~Window() { Close(); }

bool Window::Open(int width, int height, const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogWarning("getaway: no display (", SDL_GetError(), "); running headless");
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // These drivers start without an error but show nothing, so they count as having no display.
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) {
        Debug::LogWarning("getaway: video driver \"", driver, "\" has no display; running headless");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    std::string why;
    // Each attempt makes a new window, because SDL needs the GL attributes set before the window
    // is created. The error of the last failed attempt is the one that gets logged.
    for (const Attempt& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            why = SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = a.gles;
            break;
        }
        why = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_) {
        Debug::LogWarning("getaway: no OpenGL 3.3 or OpenGL ES 3.0 context (", why, "); running headless");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    setVSync(QualitySettings::vSyncCount());
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) Screen::ReportDisplay(mode.w, mode.h);
    RefreshSize();
    return true;
}

void Window::Close() {
    if (cursor_) SDL_FreeCursor(cursor_);
    if (cursorSurface_) SDL_FreeSurface(cursorSurface_);
    cursor_ = nullptr;
    cursorSurface_ = nullptr;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    // window_ is still set at this point to show that Open succeeded. A failed Open has already
    // quit the subsystem, and SDL counts these calls, so a second quit would be one too many.
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    window_ = nullptr;
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::RefreshSize() {
    int w = 0, h = 0;
    // This is in pixels, and on a high-DPI display it can be larger than the window size asked
    // for.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Screen::ReportSize(w, h);
}

void Window::setResolution(int width, int height, bool fullScreen) {
    if (!window_) return;
    // Leaves full screen first, so the new size goes to an ordinary window even when full screen
    // is asked for again.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
    if (fullScreen) {
        // A full-screen desktop window keeps the display mode; the game draws at its own size.
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    RefreshSize();
}

void Window::setVSync(int count) {
    if (!window_) return;
    // Counts above 1 act as 1, so 2 still waits for a single refresh. A failure to turn sync off
    // is not logged.
    if (SDL_GL_SetSwapInterval(count > 0 ? 1 : 0) != 0 && count > 0)
        Debug::LogWarning("getaway: vertical sync is not available: ", SDL_GetError());
}

void Window::setCursorVisible(bool on) {
    if (window_) SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

void Window::setCursorLock(CursorLockMode mode) {
    if (!window_) return;
    // Both calls run whatever the mode, so going from Locked to Confined ends relative mode as the
    // grab begins, and a mode that is neither clears both.
    SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(window_, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
}

void Window::setCursorImage(const TexturePtr& texture, Vector2 hotspot) {
    if (!window_) return;
    // The old cursor and its surface are kept until the new cursor is set, so the one in use is
    // not freed under SDL.
    SDL_Cursor* old = cursor_;
    SDL_Surface* oldSurface = cursorSurface_;
    cursor_ = nullptr;
    cursorSurface_ = nullptr;
    if (texture) {
        int w = texture->width(), h = texture->height();
        // Four bytes a pixel, in R, G, B, A order on little-endian machines. Rows are copied one
        // by one because the surface's pitch can be wider than w * 4; with h = 32, surface row 0
        // takes texture row 31.
        cursorSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        if (cursorSurface_) {
            // Texture rows run bottom-up; the cursor's run top-down.
            for (int y = 0; y < h; ++y)
                std::memcpy(static_cast<unsigned char*>(cursorSurface_->pixels) + y * cursorSurface_->pitch,
                            texture->pixels().data() + static_cast<size_t>(h - 1 - y) * w, static_cast<size_t>(w) * 4);
            cursor_ = SDL_CreateColorCursor(cursorSurface_, static_cast<int>(hotspot.x), static_cast<int>(hotspot.y));
        }
    }
    // The default cursor comes back when there is no texture or when the surface or cursor could
    // not be made.
    SDL_SetCursor(cursor_ ? cursor_ : SDL_GetDefaultCursor());
    if (old) SDL_FreeCursor(old);
    if (oldSurface) SDL_FreeSurface(oldSurface);
}

}  // namespace eng::app
