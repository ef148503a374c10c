// Scripts for getaway-sim: every line checked as the runner does before it starts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sim/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Debug::SetQuiet(true), true);
    (void)quiet;
    std::vector<eng::sim::Command> commands;
    std::string error;
    eng::sim::ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", commands, error);
    return 0;
}
