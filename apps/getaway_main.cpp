// The game: window, renderer and frame loop (see engine/app/app.h for the arguments).
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/app.h"

int main(int argc, char** argv) {
    eng::app::Options options;
    std::string error;
    if (!eng::app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "getaway: " << error << "\n"
                  << "usage: getaway [--scene NAME] [--headless] [--frames N] [--screenshot FILE] [--size WxH]"
                     " [--no-panels]\n";
        return 2;
    }
    return eng::app::Run(options);
}
