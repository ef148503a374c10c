// The game services on this machine: sign-in, leaderboards and achievements kept in a file
// of their own next to the settings store. Tests can make every request fail.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct LocalScore {
    std::string userId;
    std::string formattedValue;
};

struct LocalAchievement {
    std::string id;
    bool completed = false;
};

class LocalGameServices {
public:
    static constexpr const char* kFileName = "gameservices.json";

    static void SetFailing(bool failing);
    static bool failing();

    static void Authenticate(const std::function<void(bool)>& done);
    static bool IsAuthenticated();
    static void SignOut();
    // Keeps the best score per board. There is one local player, so a rank is 1 once the
    // board holds a score and 0 before.
    static void ReportScore(const std::string& board, int64_t score, const std::function<void(bool)>& done);
    static void ReportProgress(const std::string& achievement, float percent, const std::function<void(bool)>& done);
    static void LoadAchievements(const std::function<void(const std::vector<LocalAchievement>&)>& done);
    static void LoadRank(const std::string& board, const std::function<void(bool, int)>& done);
    static void LoadScores(const std::string& board, const std::function<void(const std::vector<LocalScore>&)>& done);
    // The services' own screens: here the boards and achievements are written to the log.
    static void ShowLeaderboards();
    static void ShowBoard(const std::string& board);
    static void ShowAchievements();

    // Forgets the signed-in state and the failing switch (the engine's reset does this).
    static void Reset();
};
