// SDL's events as the app hands them over, without a window: coordinates come from the
// screen size the app reports.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/devices/devices.h"
#include "engine/devices/input.h"

using namespace eng;

namespace {

void frame() { Engine::HeadlessFrames(1); }

// Only the key symbol is filled in and not the scan code, so the mapping under test has to go by
// the symbol.
SDL_Event key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

}  // namespace

// The second event for the same key has its repeat flag set: the key stays held but must not count
// as pressed again. No release is sent, so the reset at the top of each case lets the previous key
// go.
TEST(SdlEvents, KeysMapToCodesAndRepeatsAreIgnored) {
    struct Case {
        SDL_Keycode sym;
        KeyCode code;
    };
    const Case cases[] = {{SDLK_w, KeyCode::W},           {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RETURN, KeyCode::Return},
                          {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_F5, KeyCode::F5},
                          {SDLK_3, KeyCode::Alpha3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sym);
        Engine::Reset();
        EXPECT_TRUE(Devices::HandleEvent(key(c.sym, true)));
        frame();
        EXPECT_TRUE(Input::GetKeyDown(c.code));
        Devices::HandleEvent(key(c.sym, true, true));   // auto-repeat is not a new press
        frame();
        EXPECT_FALSE(Input::GetKeyDown(c.code));
        EXPECT_TRUE(Input::GetKey(c.code));
    }
}

// SDL counts rows from the top, the game from the bottom: mouse row 0 of 600 becomes 600 - 1 - 0 =
// 599. Fingers come as fractions of the screen: 0.25 * 800 = 200 and (1 - 0.75) * 600 = 150. The
// size has to be set before the events.
TEST(SdlEvents, PositionsCountFromTheBottomLeft) {
    Devices::SetScreenSize(800, 600);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 10;
    m.motion.y = 0;   // top row
    Devices::HandleEvent(m);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 123456789;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    Devices::HandleEvent(f);
    frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 599, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 150));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);   // small ids for the game
}

// No key-up event is sent here, as a window without focus may not get one. The loss itself must
// release the key, and the game still sees that as a normal release.
TEST(SdlEvents, FocusLossLetsKeysGo) {
    Devices::HandleEvent(key(SDLK_a, true));
    frame();
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(Devices::HandleEvent(w));   // the app still handles the focus itself
    frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
}

TEST(SdlEvents, WheelLastsOneFrame) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The precise field carries the half step, which the whole-number wheel field could not hold.
    e.wheel.preciseY = 1.5f;
    Devices::HandleEvent(e);
    frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1.5f));
    frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}
