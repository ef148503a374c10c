/*
 * Runs a scene headless, feeding it timed script commands and writing rows of field values as
 * JSON. Run checks the arguments, the fields and the whole script before loading any scene, then
 * settles the preferences and the random seed, reaches the scene and only then starts counting
 * frames. Each counted frame runs the commands due on it, steps the engine once and may print a
 * row. The commands share a RunState with the loop, through which a quit ends it; errors in usage,
 * parsing, loading or commands come back as exit code 2.
 */
#include "engine/sim/runner.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/scene_files.h"
#include "engine/data/settings.h"

namespace eng::sim {

namespace {

// Scenes of the menus and the flow, and the engine's demo; every other known scene but the
// developers' test scenes is a level, entered through "loading" as the game enters a level.
const std::set<std::string> kFlowScenes = {"demo",
    "preload", "resolutionPreset", "title", "stageSelect", "stageSelectSurvival", "modeSelect", "shop", "garage", "crib",
    "records", "deck", "settings", "loading", "blankLoader", "commercialBreak", "agreement", "language", "remap", "hardReset"};

// Looks first and steps after, so a scene already active costs no frame. If the active scene is
// itself waiting to be loaded again, the old copy does not count and the stepping goes on.
bool stepUntil(const std::string& scene, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // A scene that sends the player on as it comes in (the agreement, once accepted) is
        // reached on its one frame.
        if (SceneManager::activeSceneName() == scene &&
            (!SceneManager::PendingLoad() || SceneManager::PendingLoadName() != scene))
            return true;
        // Skip the loading screen's hold: once the target has waited one frame at its ready
        // point (so the loading scene saw it), let it in.
        if (auto op = SceneManager::PendingLoad())
            if (op->readyToActivate() && SceneManager::PendingLoadName() == scene) op->allowSceneActivation = true;
        Engine::HeadlessFrames(1);
    }
    return SceneManager::activeSceneName() == scene;
}

// Takes the whole string or nothing: "12x" and "+5" are refused. For "12x" out has been written
// all the same, so use it only after true.
bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string freshPrefsFolder() {
    // The process id keeps simultaneous runs apart. A folder left by an earlier process with the
    // same id is removed first, so that its saved values do not carry over.
    auto dir = std::filesystem::temp_directory_path() / ("getaway-sim-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace

bool IsLevel(const std::string& scene) {
    // With "loading" or "preload" unknown nothing counts as a level, and ReachScene loads the
    // scene directly.
    return !kFlowScenes.count(scene) && !data::IsDeveloperScene(scene) && SceneManager::IsKnownScene("loading") && SceneManager::IsKnownScene("preload");
}

bool ReachScene(const std::string& scene, int maxFrames, std::string& error) {
    if (!SceneManager::IsKnownScene(scene)) {
        error = "\"" + scene + "\" is not a known scene";
        return false;
    }
    if (scene != "preload" && SceneManager::IsKnownScene("preload")) {
        SceneManager::LoadScene("preload");
        // This wait has its own limit of 10 frames; maxFrames counts only the wait for the target
        // scene.
        if (!stepUntil("preload", 10)) {
            error = "the scene \"preload\" did not load";
            return false;
        }
        Engine::HeadlessFrames(1);  // the managers' first frame
    }
    if (IsLevel(scene)) {
        // The load below names "loading", not the level, so the level's name is handed on through
        // the preferences, written first.
        PlayerPrefs::SetString("CurrentLevel", scene);
        SceneManager::LoadScene("loading");
    } else {
        SceneManager::LoadScene(scene);
    }
    if (!stepUntil(scene, maxFrames)) {
        error = "the scene \"" + scene + "\" was not reached in " + std::to_string(maxFrames) + " frames";
        return false;
    }
    return true;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string scene, scriptFile, printList = "frame,time,scene", prefs;
    int frames = 60, every = 0, seed = 1;
    auto usage = [&](const std::string& why) {
        err << "getaway-sim: " << why << "\n"
            << "usage: getaway-sim --scene NAME [--frames N] [--seed S] [--script FILE] [--print LIST] [--every K]"
               " [--prefs DIR]\n";
        return 2;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--scene") {
            if (!value(scene)) return usage("--scene needs a scene name");
        } else if (a == "--frames") {
            if (!value(v) || !toInt(v, frames) || frames < 0) return usage("--frames needs a whole number 0 or more");
        } else if (a == "--seed") {
            if (!value(v) || !toInt(v, seed)) return usage("--seed needs a whole number");
        } else if (a == "--script") {
            if (!value(scriptFile)) return usage("--script needs a file");
        } else if (a == "--print") {
            if (!value(printList)) return usage("--print needs a list of fields");
        } else if (a == "--every") {
            if (!value(v) || !toInt(v, every) || every < 1) return usage("--every needs a whole number 1 or more");
        } else if (a == "--prefs") {
            if (!value(prefs)) return usage("--prefs needs a folder");
        } else {
            return usage("unknown argument \"" + a + "\"");
        }
    }
    if (scene.empty()) return usage("--scene is required");

    Application::setHeadless(true);
    data::RegisterDataFolder(Application::dataPath());
    std::vector<FieldAddress> fields;
    std::string error;
    if (!ParseFieldList(printList, fields, error)) return usage("--print: " + error);
    std::vector<Command> script;
    RunState state;
    state.out = &out;
    state.scriptName = scriptFile;
    if (!scriptFile.empty()) {
        std::ifstream in(scriptFile);
        if (!in) return usage("cannot read the script " + scriptFile);
        std::stringstream ss;
        ss << in.rdbuf();
        if (!ParseScript(ss.str(), scriptFile, script, error)) {
            err << "getaway-sim: " << error << "\n";
            return 2;
        }
    }
    if (!SceneManager::IsKnownScene(scene)) return usage("\"" + scene + "\" is not a known scene");

    // The folder and the seed are set before ReachScene: it writes CurrentLevel, which belongs in
    // this run's folder, and random draws made while loading then follow the seed too.
    PlayerPrefs::SetFolder(prefs.empty() ? freshPrefsFolder() : prefs);
    Random::InitState(static_cast<uint32_t>(seed));
    if (!ReachScene(scene, 600, error)) {
        err << "getaway-sim: " << error << "\n";
        return 2;
    }
    // However many frames the loading took, the printed frame is 0 at this point.
    SetFrameBase(Time::frameCount());

    auto printRow = [&] {
        nlohmann::json row = nlohmann::json::object();
        // Keys are the entries as typed, so a field listed twice appears once. The JSON object
        // sorts its keys and does not keep the order of the list.
        for (const FieldAddress& f : fields) row[f.text] = ReadField(f);
        out << row.dump() << "\n";
    };
    size_t next = 0;
    int code = 0;
    for (int f = 0; f < frames && !state.quit && !Application::isQuitting(); ++f) {
        // Testing for equality is enough because ParseScript refuses negative and falling frame
        // numbers, so no command is left behind f. Commands run before the step: input given at
        // frame 0 is in place for the first one.
        while (next < script.size() && script[next].frame == f && !state.quit) {
            if (!Execute(script[next], state, error)) {
                err << "getaway-sim: " << error << "\n";
                code = 2;
                state.quit = true;
                break;
            }
            ++next;
        }
        if (state.quit) break;
        Engine::HeadlessFrames(1);
        // The last frame is left to the closing row: 60 frames with --every 20 print after 20 and
        // 40 here, then once at the end.
        if (every > 0 && (f + 1) % every == 0 && f + 1 < frames) printRow();
    }
    // Commands at the last frame number still run (a final print, say).
    while (code == 0 && next < script.size() && script[next].frame <= frames && !state.quit) {
        // With --frames 60 a line for frame 60 runs here, after the last step, and one for 61 does
        // not run. With --frames 0 the commands for frame 0 run here, with no step at all.
        if (!Execute(script[next], state, error)) {
            err << "getaway-sim: " << error << "\n";
            code = 2;
        }
        ++next;
    }
    // Printed after a quit or a failed command as well, so the output ends with the state at the
    // stop.
    printRow();
    out.flush();
    PlayerPrefs::Save();
    return code;
}

}  // namespace eng::sim
