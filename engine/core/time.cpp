/*
 * Gives static access to the clocks and application settings, which all live in the World, so
 * nothing is stored here and a change is seen by the next reader. The clock getters narrow the
 * World's doubles to float, with double variants for game and real time. The setters for time
 * steps, time scale and capture rate force their input into a usable range instead of rejecting
 * it.
 */
#include "engine/core/time.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

// A float gets coarse as time grows: at 131072 seconds neighbouring values are 1/64 second apart.
float Time::time() { return static_cast<float>(World::get().time); }
double Time::timeAsDouble() { return World::get().time; }
float Time::deltaTime() { World& w = World::get(); return w.inFixed ? w.fixedDeltaTime : w.deltaTime; }
float Time::unscaledDeltaTime() { return World::get().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(World::get().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(World::get().realTime); }
double Time::realtimeAsDouble() { return World::get().realTime; }
// Counts scaled game time from the moment activateLoad made the scene live.
float Time::timeSinceLevelLoad() { World& w = World::get(); return static_cast<float>(w.time - w.levelLoadTime); }
float Time::timeScale() { return World::get().timeScale; }
void Time::setTimeScale(float scale) {
    if (!(scale >= 0)) scale = 0;  // also catches NaN
    if (scale > 100) scale = 100;
    World::get().timeScale = scale;
}
float Time::fixedDeltaTime() { return World::get().fixedDeltaTime; }
void Time::setFixedDeltaTime(float step) {
    // The negated test also catches NaN, so zero, negative and NaN steps all become 0.0001.
    if (!(step >= 0.0001f)) step = 0.0001f;
    World::get().fixedDeltaTime = step;
}
float Time::fixedTime() { return static_cast<float>(World::get().fixedTime); }
float Time::maximumDeltaTime() { return World::get().maximumDeltaTime; }
// NaN fails the comparison too and gives the 0.001 minimum.
void Time::setMaximumDeltaTime(float seconds) { World::get().maximumDeltaTime = seconds > 0.001f ? seconds : 0.001f; }
int Time::frameCount() { return World::get().frameCount; }
int Time::captureFramerate() { return World::get().captureFramerate; }
void Time::setCaptureFramerate(int fps) { World::get().captureFramerate = fps > 0 ? fps : 0; }
bool Time::inFixedTimeStep() { return World::get().inFixed; }

int Application::targetFrameRate() { return World::get().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { World::get().targetFrameRate = fps; }
void Application::Quit() { World::get().quitting = true; }
bool Application::isQuitting() { return World::get().quitting; }
void Application::clearQuit() { World::get().quitting = false; }
bool Application::isFocused() { return World::get().focused; }
bool Application::isHeadless() { return World::get().headless; }
void Application::setHeadless(bool headless) { World::get().headless = headless; }

void Application::OpenURL(const char* url) {
    if (!url) return;
    if (World::get().headless) {
        Debug::Log("OpenURL (headless): ", url);
        return;
    }
    // SDL returns 0 on success and a negative value on failure.
    if (SDL_OpenURL(url) != 0) Debug::LogWarning("OpenURL failed for ", url, ": ", SDL_GetError());
}

const char* Application::dataPath() {
    World& w = World::get();
    // Filled on first use, so setting a null or empty path brings the built-in folder back. The
    // returned pointer is valid only until the path is next changed.
    if (w.dataPath.empty()) w.dataPath = GETAWAY_DATA_DIR;
    return w.dataPath.c_str();
}
void Application::setDataPath(const char* path) { World::get().dataPath = path ? path : ""; }

}  // namespace eng
