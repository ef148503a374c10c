/*
 * Puts the game's sign-in, score, achievement and rank requests through LocalGameServices and
 * records the outcomes in PlayerPrefs, where other code can read them. Most requests are dropped
 * unless the player is signed in, so Authenticate has to succeed first. Results come back through
 * callbacks, which hold handles or copied strings instead of relying on this object still being
 * there.
 */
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
    t.op("GPSignIn", &GPManager::GPSignIn);
    t.op("GPSignOut", &GPManager::GPSignOut);
    t.op("ShowLeaderboardUI", &GPManager::ShowLeaderboardUI);
    t.op("ShowScores", &GPManager::ShowScores);
    t.op("ShowAchievementUI", &GPManager::ShowAchievementUI);
    t.op("GPReportAchievement", &GPManager::GPReportAchievement);
    t.op("GPLoadRank", &GPManager::GPLoadRank);
    t.op("LoadAchievements", &GPManager::LoadAchievements);
    t.op("LoadRank", &GPManager::LoadRank);
}

void GPManager::Awake() {
    if (!single_instance::Claim(Instance, this)) return;
}

void GPManager::Start() {
    using eng::PlayerPrefs;
    // The marker key makes this run once per settings store: an earlier opt-out from automatic
    // login is dropped a single time, and one made later is kept.
    if (!PlayerPrefs::HasKey("UpdateOct2023")) {
        PlayerPrefs::SetInt("UpdateOct2023", 1);
        if (PlayerPrefs::HasKey("CancelAutomaticLogin")) PlayerPrefs::DeleteKey("CancelAutomaticLogin");
    }
    LocalGameServices::Authenticate([](bool ok) { PlayerPrefs::SetInt("Registered", ok ? 1 : 0); });
}

void GPManager::GPSignIn() {
    using eng::PlayerPrefs;
    PlayerPrefs::DeleteKey("CancelAutomaticLogin");
    // Already signed in, so only the stored flag needs bringing into line.
    if (IsUserAuthenticated()) {
        PlayerPrefs::SetInt("Registered", 1);
        return;
    }
    // Counts as not registered until the answer says otherwise.
    PlayerPrefs::SetInt("Registered", 0);
    LocalGameServices::Authenticate([](bool ok) {
        PlayerPrefs::SetInt("Registered", ok ? 1 : 0);
        if (ok) PlayerPrefs::DeleteKey("CancelAutomaticLogin");
    });
}

// A sign-out that left the player signed in would keep posting scores and achievements
// after the player asked it to stop, so the local services are signed out too.
void GPManager::GPSignOut() {
    eng::PlayerPrefs::SetInt("Registered", 0);
    eng::PlayerPrefs::SetInt("CancelAutomaticLogin", 1);
    LocalGameServices::SignOut();
}

void GPManager::ShowLeaderboardUI() {
    if (IsUserAuthenticated()) LocalGameServices::ShowLeaderboards();
}

void GPManager::ShowScores(std::string board) {
    if (IsUserAuthenticated()) LocalGameServices::ShowBoard(board);
}

void GPManager::ShowAchievementUI() {
    if (IsUserAuthenticated()) LocalGameServices::ShowAchievements();
}

void GPManager::ReportScore(std::string levelcode, int64_t highscore) {
    if (!IsUserAuthenticated()) return;
    // The board code is captured by value, because the callback may outlive this call's argument.
    LocalGameServices::ReportScore(levelcode, highscore, [levelcode](bool ok) {
        MyDebug::Log("Score to ", levelcode, ok ? " posted" : " not posted");
    });
}

void GPManager::ReportAchievementProgress(std::string achievementID, float progressCompleted) {
    if (!IsUserAuthenticated()) {
        eng::Debug::Log("ERROR: user not authenticated");
        return;
    }
    // This looks only at the list last loaded, so before LoadAchievements has run a finished
    // achievement is reported again. The store keeps the higher progress, so the repeat does no
    // harm.
    if (IsAchievementComplete(achievementID)) return;
    eng::Handle<GPManager> self(this);
    LocalGameServices::ReportProgress(achievementID, progressCompleted, [self](bool ok) {
        // Reloading after a success is what lets later completeness checks see the new progress.
        // The round's latest achievement is cleared whether or not the report went through.
        if (ok && self) self->LoadAchievements();
        if (GameManager* gm = GameManager::Instance.get()) gm->latestAchievement.clear();
    });
}

void GPManager::GPReportAchievement() {
    GameManager* gm = GameManager::Instance.get();
    const std::string id = gm ? gm->getLatestAchievement() : std::string();
    if (!IsUserAuthenticated() || IsAchievementComplete(id)) return;
    eng::Handle<GPManager> self(this);
    // The store counts an achievement as complete from 100, so this report finishes it in one
    // step.
    LocalGameServices::ReportProgress(id, 100, [self](bool ok) {
        if (ok && self) self->LoadAchievements();
        if (GameManager* round = GameManager::Instance.get()) round->zeroLatestAchievement();
    });
}

// An id missing from the loaded list reads as not complete.
bool GPManager::IsAchievementComplete(const std::string& achievementID) const {
    for (const LocalAchievement& a : loadedAchievements)
        if (a.id == achievementID) return a.completed;
    return false;
}

void GPManager::LoadAchievements() {
    eng::Handle<GPManager> self(this);
    LocalGameServices::LoadAchievements([self](const std::vector<LocalAchievement>& list) {
        if (!self) return;
        // An empty answer, which is also what a failed request gives, leaves the earlier list in
        // place.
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

// Leaves a placeholder under the rank key at each stage: "..." when no request is made, ".." while
// one is under way, then "#1" or "N/A" once answered.
void GPManager::LoadRank(std::string levelname) {
    using eng::PlayerPrefs;
    PlayerPrefs::SetInt("RankMovement", 0);
    strRankCode = levelname + "_rank";
    strPrevRankCode = levelname + "_previousRank";
    PlayerPrefs::SetString(strRankCode, "...");
    if (!IsUserAuthenticated()) return;
    previousRank = PlayerPrefs::GetInt(strPrevRankCode, 0);
    PlayerPrefs::SetString(strRankCode, "..");
    // Copies, because another LoadRank for a different map could change the members before this
    // answer comes.
    std::string rankKey = strRankCode, prevKey = strPrevRankCode;
    int before = previousRank;
    // Whatever the outcome, the rank read back is written; a failed load reads as no rank.
    // No rank (0) is no place gained, however high the earlier rank was.
    LocalGameServices::LoadRank(levelname, [rankKey, prevKey, before](bool, int rank) {
        // Positive means places gained: from rank 5 to rank 2 gives 3, and from 2 to 5 gives -3.
        // An earlier rank of 0 means there was none, so a first ranking counts as no movement.
        PlayerPrefs::SetInt("RankMovement", before >= 1 && rank >= 1 ? before - rank : 0);
        // The new rank becomes the base for the next comparison, so each load measures movement
        // since the load before it.
        PlayerPrefs::SetInt(prevKey, rank);
        PlayerPrefs::SetString(rankKey, rank > 0 ? "#" + std::to_string(rank) : "N/A");
    });
}

void GPManager::GPLoadRank() {
    if (GameManager* gm = GameManager::Instance.get()) LoadRank(gm->currentLeaderboardCode);
}

// The returned text carries just the board name and the sign-in state; it never waits for or
// includes the rows built in the callback.
std::string GPManager::LoadScores(std::string board) {
    std::string listing = board + ":\n";
    if (!IsUserAuthenticated()) return listing + "\nauth fail\n";
    LocalGameServices::LoadScores(board, [board](const std::vector<LocalScore>& scores) {
        std::string rows = board + ":\n";
        for (const LocalScore& s : scores) rows += s.userId + " " + s.formattedValue + "\n";
        MyDebug::Log(rows);
    });
    return listing + "auth ok\n";
}
