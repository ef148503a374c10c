// The engine's clocks. Game time is scaled by the time scale; real time is not.
#pragma once

#include <cstdint>

namespace eng {

class Time {
public:
    // Game time in seconds since start (scaled). Inside a fixed step it is the fixed time.
    static float time();
    static double timeAsDouble();
    // Frame delta in game seconds; inside a fixed step, the fixed step length.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    static float timeSinceLevelLoad();
    static float timeScale();
    static void setTimeScale(float scale);   // 0 allowed: game time stops
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    static float fixedTime();
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);
    static int frameCount();
    // With a capture frame rate above 0 every frame advances 1 / rate seconds, whatever the
    // real time, so that captured pictures come at an even pace.
    static int captureFramerate();
    static void setCaptureFramerate(int fps);
    static bool inFixedTimeStep();
};

class Application {
public:
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);   // -1 or 0: as fast as the display allows
    static void Quit();
    static bool isQuitting();
    static void clearQuit();
    static bool isFocused();
    // Opens a link in the system; headless runs only log it.
    static void OpenURL(const char* url);
    // Folder of the game's data files (scenes, templates, tables).
    static const char* dataPath();
    static void setDataPath(const char* path);
    static bool isHeadless();
    static void setHeadless(bool headless);
};

}  // namespace eng
