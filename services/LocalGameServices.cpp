/*
 * Answers game-services requests from a JSON file with one section for leaderboards and one for
 * achievements. Each request reads the whole file afresh, and each report writes it back whole, so
 * no copy is held in memory between calls. What is held is the signed-in flag and the failing
 * switch, which together decide whether a request succeeds. Callbacks run before the call that
 * takes them returns.
 */
#include "services/LocalGameServices.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/settings.h"

namespace {

bool g_failing = false;
bool g_signedIn = false;

class ServicesReset : public eng::EngineModule {
public:
    ServicesReset() { eng::Engine::AddModule(this); }
    void reset() override { LocalGameServices::Reset(); }
};
// Constructing this static object registers the module, so the engine's reset also clears the two
// flags above.
ServicesReset g_reset;

std::filesystem::path filePath() {
    return std::filesystem::path(eng::PlayerPrefs::Folder()) / LocalGameServices::kFileName;
}

nlohmann::json readStore() {
    std::ifstream in(filePath());
    // No file yet is the normal first run, so it gives an empty store without a warning.
    if (!in) return nlohmann::json::object();
    // With exceptions turned off, bad JSON comes back as a discarded value, which the object test
    // below catches along with valid JSON of another kind, such as an array.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        eng::Debug::LogWarning("Game services file ", filePath().string(), " does not parse; starting empty");
        return nlohmann::json::object();
    }
    return j;
}

// Written whole to a temporary file and renamed over the old one, as the settings store is.
bool writeStore(const nlohmann::json& j) {
    std::filesystem::path path = filePath(), tmp = path;
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename, since some systems refuse to rename
        // an open file. A failed write returns early and leaves the old store untouched.
        std::ofstream out(tmp, std::ios::trunc);
        if (!(out << j.dump(2)) || !out.flush()) {
            eng::Debug::LogError("Cannot write the game services file ", tmp.string());
            return false;
        }
    }
    std::error_code ec;
    // The error-code form does not throw; a failed rename is logged and reported as false, which
    // callers pass on to their callbacks.
    std::filesystem::rename(tmp, path, ec);
    if (ec) eng::Debug::LogError("Cannot replace the game services file ", path.string(), ": ", ec.message());
    return !ec;
}

// Returns a reference into j, so j must outlive it. A missing section, or one that is not an
// object, is replaced by an empty one, and this reaches the file only if the caller writes j back.
nlohmann::json& section(nlohmann::json& j, const char* name) {
    if (!j.contains(name) || !j[name].is_object()) j[name] = nlohmann::json::object();
    return j[name];
}

}  // namespace

void LocalGameServices::SetFailing(bool failing) { g_failing = failing; }
bool LocalGameServices::failing() { return g_failing; }

void LocalGameServices::Reset() {
    g_failing = false;
    g_signedIn = false;
}

void LocalGameServices::Authenticate(const std::function<void(bool)>& done) {
    // Signing in while the failing switch is on also ends an earlier sign-in.
    g_signedIn = !g_failing;
    if (done) done(g_signedIn);
}

bool LocalGameServices::IsAuthenticated() { return g_signedIn; }

void LocalGameServices::SignOut() { g_signedIn = false; }

void LocalGameServices::ReportScore(const std::string& board, int64_t score, const std::function<void(bool)>& done) {
    bool ok = g_signedIn && !g_failing;
    if (ok) {
        nlohmann::json j = readStore();
        nlohmann::json& boards = section(j, "leaderboards");
        // With 500 stored, a report of 300 changes nothing and 700 replaces it; a missing or
        // non-integer entry is overwritten. The request counts as successful even when the old
        // score stands.
        if (!boards.contains(board) || !boards[board].is_number_integer() || boards[board].get<int64_t>() < score)
            boards[board] = score;
        ok = writeStore(j);
    }
    if (done) done(ok);
}

void LocalGameServices::ReportProgress(const std::string& achievement, float percent,
                                       const std::function<void(bool)>& done) {
    bool ok = g_signedIn && !g_failing;
    if (ok) {
        nlohmann::json j = readStore();
        nlohmann::json& list = section(j, "achievements");
        float old = list.contains(achievement) && list[achievement].is_number() ? list[achievement].get<float>() : 0;
        // Progress never goes down: 40 followed by 25 stays 40.
        list[achievement] = std::max(old, percent);
        ok = writeStore(j);
    }
    if (done) done(ok);
}

void LocalGameServices::LoadAchievements(const std::function<void(const std::vector<LocalAchievement>&)>& done) {
    std::vector<LocalAchievement> out;
    if (g_signedIn && !g_failing) {
        nlohmann::json j = readStore();
        // 99.5 is still incomplete, and an entry that is not a number is listed as incomplete too.
        for (auto& [id, value] : section(j, "achievements").items())
            out.push_back({id, value.is_number() && value.get<float>() >= 100.0f});
    }
    // Signed out or failing, the callback still runs, with an empty list; the caller cannot tell
    // that from having no achievements.
    if (done) done(out);
}

void LocalGameServices::LoadRank(const std::string& board, const std::function<void(bool, int)>& done) {
    bool ok = g_signedIn && !g_failing;
    int rank = 0;
    if (ok) {
        nlohmann::json j = readStore();
        rank = section(j, "leaderboards").contains(board) ? 1 : 0;
    }
    if (done) done(ok, rank);
}

// The log views do not check the sign-in themselves; GPManager does that before calling them.
void LocalGameServices::ShowLeaderboards() {
    nlohmann::json j = readStore();
    eng::Debug::Log("Leaderboards: ", section(j, "leaderboards").dump());
}

void LocalGameServices::LoadScores(const std::string& board,
                                   const std::function<void(const std::vector<LocalScore>&)>& done) {
    std::vector<LocalScore> out;
    if (g_signedIn && !g_failing) {
        nlohmann::json j = readStore();
        nlohmann::json& boards = section(j, "leaderboards");
        if (boards.contains(board) && boards[board].is_number_integer())
            out.push_back({"local", std::to_string(boards[board].get<int64_t>())});
    }
    if (done) done(out);
}

void LocalGameServices::ShowBoard(const std::string& board) {
    nlohmann::json j = readStore();
    nlohmann::json& boards = section(j, "leaderboards");
    eng::Debug::Log("Leaderboard ", board, ": ", boards.contains(board) ? boards[board].dump() : "no score");
}

void LocalGameServices::ShowAchievements() {
    nlohmann::json j = readStore();
    eng::Debug::Log("Achievements: ", section(j, "achievements").dump());
}
