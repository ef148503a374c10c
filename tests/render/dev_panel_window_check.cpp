// The developer panel in a real window: not there at start, F1 shows it, F1 again hides it.
#include <SDL.h>

#include <cstdio>

#include "engine/app/app.h"

namespace {
void pressF1() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F1;
    e.key.keysym.scancode = SDL_SCANCODE_F1;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}
}  // namespace

int main() {
    eng::app::Options o;
    o.scene = "demo";
    o.frames = 30;
    o.devPanels = true;
    // Frame: what the panel should be after it.
    bool seen[3] = {true, false, true};
    o.afterFrame = [&](int frame) {
        bool drawn = eng::app::DeveloperPanelDrawn();
        if (frame == 5) seen[0] = drawn;
        if (frame == 15) seen[1] = drawn;
        if (frame == 25) seen[2] = drawn;
        if (frame == 8 || frame == 18) pressF1();
    };
    int rc = eng::app::Run(o);
    if (rc != 0) return rc;
    const char* failure = seen[0] ? "the developer panel shows at start"
                          : !seen[1] ? "F1 did not show the developer panel"
                          : seen[2] ? "a second F1 did not hide the developer panel"
                                    : nullptr;
    if (failure) {
        std::fprintf(stderr, "dev_panel_window_check: %s\n", failure);
        return 1;
    }
    std::printf("dev_panel_window_check: hidden at start, F1 shows it, F1 hides it\n");
    return 0;
}
