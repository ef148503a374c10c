// The "Game services" section of the developer panel: what the local game services hold,
// each map's best score and every achievement's state, read again on "refresh".
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "engine/gui/gui_pass.h"
#include "game/GameManager.h"
#include "services/LocalGameServices.h"

namespace {

// Builds one text line per map and per achievement. The callbacks write to locals by reference, so
// this relies on both load calls running them before returning.
std::vector<std::string> readBoards() {
    std::vector<std::string> lines;
    if (!LocalGameServices::IsAuthenticated()) return {"not signed in: the boards are read after signing in"};
    for (const char* map : {"desert", "winter", "peaks", "dtroit", "vegas"}) {
        const std::string board = GameManager::leaderboardCodeFor(map);
        LocalGameServices::LoadScores(board, [&](const std::vector<LocalScore>& scores) {
            // The first entry is taken as the map's best, so the list must arrive best first; the
            // empty check must stay before `front()`.
            lines.push_back(std::string(map) + ": " + (scores.empty() ? "no score" : scores.front().formattedValue));
        });
    }
    LocalGameServices::LoadAchievements([&](const std::vector<LocalAchievement>& list) {
        for (const LocalAchievement& a : list) lines.push_back(a.id + (a.completed ? ": done" : ": in progress"));
    });
    return lines;
}

void panel() {
    // Static, so the lines outlive the frame and the services are read on a press, not on every
    // draw.
    static std::vector<std::string> lines;
    if (!ImGui::CollapsingHeader("Game services")) return;
    ImGui::Text("signed in: %s", LocalGameServices::IsAuthenticated() ? "yes" : "no");
    if (ImGui::Button("refresh boards")) lines = readBoards();
    for (const std::string& l : lines) ImGui::TextUnformatted(l.c_str());
}

// The constant exists for its initializer, which adds the panel during static initialization
// without any call from elsewhere.
[[maybe_unused]] const bool registered = [] {
    eng::gui::AddDeveloperPanel(panel);
    return true;
}();

}  // namespace
