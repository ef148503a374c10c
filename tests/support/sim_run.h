// Runs the headless runner on a scene with a script, as a test would from the shell, and
// gives its printed rows.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/settings.h"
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

// The same in a process of its own (the runner next to the tests in the build folder), for
// runs that must start from a fresh game as from the shell: two runs in one process share
// state that the engine's reset does not clear.
inline SimRun RunSimProcess(const std::string& script, const std::vector<std::string>& args) {
    const std::string tag = std::to_string(::getpid());
    const auto file = std::filesystem::temp_directory_path() / ("sim-proc-" + tag + ".txt");
    const auto errFile = std::filesystem::temp_directory_path() / ("sim-proc-" + tag + ".err");
    std::ofstream(file) << script;
    auto quoted = [](const std::string& a) {
        std::string q = "'";
        for (char c : a) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string cmd = "./getaway-sim --script " + quoted(file.string());
    for (const std::string& a : args) cmd += " " + quoted(a);
    cmd += " 2>" + quoted(errFile.string());
    SimRun run;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) run.out.append(buf, n);
        int status = pclose(p);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
        run.code = -1;
    }
    std::ifstream e(errFile);
    run.err.assign(std::istreambuf_iterator<char>(e), {});
    std::filesystem::remove(file);
    std::filesystem::remove(errFile);
    std::istringstream lines(run.out);
    for (std::string l; std::getline(lines, l);) {
        auto row = nlohmann::json::parse(l, nullptr, false);
        if (run.code == 0 && !row.is_discarded()) run.rows.push_back(row);
    }
    return run;
}

// A settings folder of its own for one run (pass `args()` to the runner), holding the given
// whole-number settings (give the runner "--prefs", dir()); the runner's switch to it is
// undone when this goes.
class SettingsFolder {
public:
    SettingsFolder(const std::string& name, const nlohmann::json& ints)
        : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))),
          store_(eng::PlayerPrefs::Folder()) {
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "settings.json") << nlohmann::json{{"format", "getaway-settings"}, {"int", ints}}.dump();
    }
    ~SettingsFolder() {
        eng::PlayerPrefs::SetFolder(store_);
        std::filesystem::remove_all(dir_);
    }
    std::string dir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
    std::string store_;
};

}  // namespace test
