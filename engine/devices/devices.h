// Wiring the devices into the app's loop.
//
// The app owns the SDL event pump (it also needs quit, focus and resize). Each frame it:
//   1. polls every SDL event and hands each one to Devices::HandleEvent;
//   2. runs Engine::Frame. The device module's beginFrame, first in the frame, applies the
//      collected events and rolls "down/up this frame" state over.
// Call Devices::Open() once after SDL_Init so pads already plugged in (and later hot-plugs)
// arrive as events; Devices::Close() before SDL_Quit.
//
// Headless runs and tests call neither: the scripted source (engine/app/script_input.h, or
// Gamepads::ConnectVirtual and friends) feeds the same queue.
#pragma once

union SDL_Event;

namespace eng {

class Devices {
public:
    static void Open();
    static void Close();
    // Returns true when the event was a keyboard, mouse, touch or controller event.
    static bool HandleEvent(const SDL_Event& event);
    // The drawable size, used to turn SDL's top-left coordinates into bottom-left pixels
    // when an event's window cannot be asked; the app calls it at start and on resize.
    static void SetScreenSize(int width, int height);
};

}  // namespace eng
