// Benchmarks that time a round: a settings folder of the run's own, emptied, then the level
// entered as the game enters it (through "preload" and "loading").
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/data/settings.h"
#include "engine/sim/runner.h"

namespace bench {

// False, with "NAME: error ..." printed, when the level cannot be reached.
inline bool EnterLevel(const std::string& level, const char* name) {
    auto prefs = std::filesystem::temp_directory_path() / ("getaway-bench-" + std::string(name) + "-" +
                                                           std::to_string(::getpid()));
    std::filesystem::create_directories(prefs);
    eng::PlayerPrefs::SetFolder(prefs.string());
    eng::PlayerPrefs::DeleteAll();
    std::string error;
    if (!eng::sim::ReachScene(level, 600, error)) {
        std::printf("%s: error %s\n", name, error.c_str());
        return false;
    }
    return true;
}

}  // namespace bench
