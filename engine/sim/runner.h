// The headless runner behind getaway-sim:
//
//   getaway-sim --scene NAME [--frames N] [--seed S] [--script FILE] [--print LIST] [--every K]
//               [--prefs DIR]
//
// It reaches NAME the way the game does: through "preload" (when known), and for a level
// through "loading" with the ready hold skipped, so that a round starts as in play. It then
// steps N frames of 1/60 s and prints one JSON object a line with the LIST fields every K
// frames and at the end. Bad arguments or script lines: a message naming the problem, exit 2.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/sim/script.h"

namespace eng::sim {

struct RunState {
    std::ostream* out = nullptr;
    std::string scriptName;
    bool quit = false;
    std::string pendingScene;  // a "load" command waits for its scene
};

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A level is entered through "preload" and "loading"; the menu and flow scenes are not.
bool IsLevel(const std::string& scene);

// Loads `scene` as the game reaches it and steps until it is active (or `maxFrames` pass).
bool ReachScene(const std::string& scene, int maxFrames, std::string& error);

}  // namespace eng::sim
