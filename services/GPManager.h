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
    void ShowLeaderboardUI();
    void ReportScore(std::string levelcode, int64_t highscore);
    void ReportAchievementProgress(std::string achievementID, float progressCompleted);
    bool IsAchievementComplete(const std::string& achievementID) const;
    void LoadAchievements();
    void LoadRank(std::string levelname);

    void Awake() override;
    void Start() override;
};
