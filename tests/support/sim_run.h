// Runs the headless runner on a scene with a script, as a test would from the shell, and
// gives its printed rows.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sim/runner.h"

namespace test {

struct SimRun {
    int code = 0;
    std::string out, err;
    std::vector<nlohmann::json> rows;
};

// `args` are the runner's arguments after the script, which is written to a file of its own.
inline SimRun RunSim(const std::string& script, std::vector<std::string> args) {
    const auto file = std::filesystem::temp_directory_path() / ("sim-run-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << script;
    args.insert(args.begin(), {"--script", file.string()});
    std::ostringstream out, err;
    SimRun run;
    run.code = eng::sim::Run(args, out, err);
    std::filesystem::remove(file);
    run.out = out.str();
    run.err = err.str();
    std::istringstream lines(run.out);
    for (std::string l; std::getline(lines, l);)
        if (run.code == 0) run.rows.push_back(nlohmann::json::parse(l));
    return run;
}

}  // namespace test
