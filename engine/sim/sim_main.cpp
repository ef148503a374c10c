// getaway-sim: the headless runner (see engine/sim/runner.h).
#include <iostream>

#include "engine/core/engine.h"
#include "engine/sim/runner.h"

int main(int argc, char** argv) {
    // Run gets the arguments without the program name; Reset follows whatever code it returns.
    std::vector<std::string> args(argv + 1, argv + argc);
    int code = eng::sim::Run(args, std::cout, std::cerr);
    eng::Engine::Reset();
    return code;
}
