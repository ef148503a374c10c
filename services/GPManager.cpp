#include "services/GPManager.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "game/SingleInstance.h"

eng::Handle<GPManager> GPManager::Instance;

REGISTER_COMPONENT(GPManager) {
    t.field("previousRank", &GPManager::previousRank);
    t.op("ShowLeaderboardUI", &GPManager::ShowLeaderboardUI);
    t.op("LoadAchievements", &GPManager::LoadAchievements);
    t.op("LoadRank", &GPManager::LoadRank);
}

void GPManager::Awake() {
    if (!single_instance::Claim(Instance, this)) return;
}

void GPManager::Start() {
    using eng::PlayerPrefs;
    if (!PlayerPrefs::HasKey("UpdateOct2023")) {
        PlayerPrefs::SetInt("UpdateOct2023", 1);
        if (PlayerPrefs::HasKey("CancelAutomaticLogin")) PlayerPrefs::DeleteKey("CancelAutomaticLogin");
    }
    LocalGameServices::Authenticate([](bool ok) { PlayerPrefs::SetInt("Registered", ok ? 1 : 0); });
}

void GPManager::ShowLeaderboardUI() {
    if (IsUserAuthenticated()) LocalGameServices::ShowLeaderboards();
}

void GPManager::ReportScore(std::string levelcode, int64_t highscore) {
    if (!IsUserAuthenticated()) return;
    LocalGameServices::ReportScore(levelcode, highscore, [levelcode](bool ok) {
        MyDebug::Log("Score to ", levelcode, ok ? " posted" : " not posted");
    });
}

void GPManager::ReportAchievementProgress(std::string achievementID, float progressCompleted) {
    if (!IsUserAuthenticated()) {
        eng::Debug::Log("ERROR: user not authenticated");
        return;
    }
    if (IsAchievementComplete(achievementID)) return;
    eng::Handle<GPManager> self(this);
    LocalGameServices::ReportProgress(achievementID, progressCompleted, [self](bool ok) {
        if (ok && self) self->LoadAchievements();
        if (GameManager* gm = GameManager::Instance.get()) gm->latestAchievement.clear();
    });
}

bool GPManager::IsAchievementComplete(const std::string& achievementID) const {
    for (const LocalAchievement& a : loadedAchievements)
        if (a.id == achievementID) return a.completed;
    return false;
}

void GPManager::LoadAchievements() {
    eng::Handle<GPManager> self(this);
    LocalGameServices::LoadAchievements([self](const std::vector<LocalAchievement>& list) {
        if (!self) return;
        if (list.empty()) {
            eng::Debug::Log("Error: no achievements found");
            eng::PlayerPrefs::SetString("debugAchievements", "Error: no achievements found");
            return;
        }
        self->loadedAchievements = list;
        eng::Debug::Log("Got ", list.size(), " achievements");
        eng::PlayerPrefs::SetString("debugAchievements", std::to_string(list.size()) + " achievements");
    });
}

void GPManager::LoadRank(std::string levelname) {
    using eng::PlayerPrefs;
    PlayerPrefs::SetInt("RankMovement", 0);
    strRankCode = levelname + "_rank";
    strPrevRankCode = levelname + "_previousRank";
    PlayerPrefs::SetString(strRankCode, "...");
    if (!IsUserAuthenticated()) return;
    previousRank = PlayerPrefs::GetInt(strPrevRankCode, 0);
    PlayerPrefs::SetString(strRankCode, "..");
    std::string rankKey = strRankCode, prevKey = strPrevRankCode;
    int before = previousRank;
    // Whatever the outcome, the rank read back is written; a failed load reads as no rank.
    LocalGameServices::LoadRank(levelname, [rankKey, prevKey, before](bool, int rank) {
        PlayerPrefs::SetInt("RankMovement", before >= 1 ? before - rank : 0);
        PlayerPrefs::SetInt(prevKey, rank);
        PlayerPrefs::SetString(rankKey, rank > 0 ? "#" + std::to_string(rank) : "N/A");
    });
}
