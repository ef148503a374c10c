/*
 * Formats a leaderboard row, choosing the units from parts of the board's name. With rank 3, name
 * "Test" and score 500, a "ratio_" board gives "#3 Test", a tab, then "$ 500/sec".
 */
#include "services/LeaderboardScore.h"

#include "game/GameManager.h"

namespace {
bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

std::string LeaderboardScore::Data() {
    GameManager* gm = GameManager::Instance.get();
    if (gm) playerName = gm->getPlayerName();
    if (has(boardName, "reward_")) {
        prefix = "$ ";
        suffix.clear();
    } else if (has(boardName, "ratio_")) {
        prefix = "$ ";
        suffix = "/sec";
    } else {
        prefix.clear();
        suffix.clear();
    }
    std::string value = std::to_string(m_Score);
    if (has(boardName, "time_") || has(boardName, "_time")) {
        // Time boards keep milliseconds.
        const float seconds = static_cast<float>(m_Score) / 1000.0f;
        // A score of 83500 becomes 83.5 seconds before formatting; without a GameManager the plain
        // number is shown.
        value = gm ? gm->formattedTime(seconds) : std::to_string(seconds);
    }
    std::string row = "#" + std::to_string(m_Rank) + " " + m_Name + "\t" + prefix + value + suffix;
    // The player's row is recognised by name alone.
    if (m_Name == playerName) row = "<color=#00DD33>" + row + "</color>";
    return row;
}
