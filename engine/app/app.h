// The game's executable: window, context, frame loop.
//
//   getaway [--scene NAME] [--headless] [--frames N] [--screenshot FILE] [--size WxH] [--no-panels]
//
// F1 shows and hides the developer panel (not in the shipped build).
//
// With no display or no usable GL context the game says so in one line and runs headless.
// --screenshot writes a picture of the last frame (with --frames) and quits. The app owns
// the SDL event pump: each frame it hands events to the devices and the debug GUI before the
// engine's frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng::app {

struct Options {
    std::string scene;          // empty: the default start scene
    bool headless = false;
    int frames = -1;            // -1: until quit
    std::string screenshot;
    int width = 960, height = 540;
#ifdef GETAWAY_RELEASE
    bool devPanels = false;
#else
    bool devPanels = true;      // the developer scene picker and stats
#endif
    // Looks at the last frame's picture (RGBA rows from the top) when --screenshot is set;
    // its result becomes the exit code. For the real-window test.
    std::function<int(const std::vector<unsigned char>& rgba, int width, int height)> inspect;
    // With a screenshot: the picture is taken at the first frame this says the scene is ready
    // for, instead of the last one, and the run ends there. For the real-window tests.
    std::function<bool()> settled;
    // Called after each frame has been shown, with its number; for benchmarks.
    std::function<void(int frame)> afterFrame;
};

// False with a message in `error` for arguments that do not parse.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
// Runs the game; the process exit code.
int Run(const Options& options);
// Whether the last shown frame drew the developer panel (hidden until F1; never in a release
// build or with --no-panels).
bool DeveloperPanelDrawn();

}  // namespace eng::app
