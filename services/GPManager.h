// The game-services manager: sign-in, the per-map leaderboards, achievements and the
// player's rank, which the result screen shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "services/LocalGameServices.h"

class GPManager : public eng::Component {
public:
    static eng::Handle<GPManager> Instance;

    std::vector<LocalAchievement> loadedAchievements;
    std::string strRankCode, strPrevRankCode;
    int previousRank = 0;

    bool IsUserAuthenticated() const { return LocalGameServices::IsAuthenticated(); }
    void GPSignIn();
    void GPSignOut();
    void ShowLeaderboardUI();
    void ShowScores(std::string board);
    void ShowAchievementUI();
    void ReportScore(std::string levelcode, int64_t highscore);
    void ReportAchievementProgress(std::string achievementID, float progressCompleted);
    bool IsAchievementComplete(const std::string& achievementID) const;
    void LoadAchievements();
    void LoadRank(std::string levelname);
    void GPLoadRank();
    // Reports the round object's latest achievement at 100 %, then clears it.
    void GPReportAchievement();
    // The board's listing as far as it is known now; the scores themselves go to the log.
    std::string LoadScores(std::string board);

    void Awake() override;
    void Start() override;
};
