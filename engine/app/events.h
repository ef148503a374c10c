// Window-system events. The app polls SDL once per frame, before the engine's frame, and
// hands every event to the listeners (the device layer, the debug GUI).
#pragma once

#include <functional>

union SDL_Event;

namespace eng::app {

using EventListener = std::function<void(const SDL_Event& event)>;
int AddEventListener(EventListener listener);
void RemoveEventListener(int id);
// Used by the app's loop.
void DispatchEvent(const SDL_Event& event);

}  // namespace eng::app
