// The game: window, renderer and frame loop (see engine/app/app.h for the arguments).
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#ifndef GETAWAY_RELEASE
#include "devtools/DevTools.h"
#endif

int main(int argc, char** argv) {
    eng::app::Options options;
    std::string error;
    if (!eng::app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "getaway: " << error << "\n"
                  << "usage: getaway [--scene NAME] [--headless] [--frames N] [--screenshot FILE] [--size WxH]"
                     " [--no-panels] [--capture DIR]\n";
        return 2;
    }
    if (!options.capture.empty()) {
#ifdef GETAWAY_RELEASE
        std::cerr << "getaway: --capture is a developer tool, not in this build\n";
        return 2;
#else
        // A folder name that is not plain has been refused in one log line.
        if (!devtools::StartCapture(options.capture)) return 2;
#endif
    }
    return eng::app::Run(options);
}
