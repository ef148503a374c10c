// The round's results: the bank, the best chase, the lifetime counters, the score posted to
// the map's leaderboard and the achievements, taken once as the result screen opens.
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "game/ProgressSave.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"
#include "services/GPManager.h"
#include "ui/ChallengeManager.h"
#include "ui/NaviManager.h"

using namespace eng;

namespace {

// Achievement identifiers are game-services configuration.
constexpr const char* kHundredKillsAchievement = "achievement_100_kills_in_a_round";
constexpr const char* kTenRobberiesAchievement = "achievement_10_robberies_in_a_round";
constexpr const char* kHundredRobberiesAchievement = "achievement_100_robberies";
constexpr const char* kThousandLossesAchievement = "achievement_1000_lost_rounds";
constexpr const char* kLostRoundAchievement = "achievement_lost_round";
// Pairs of scene name and achievement, matched exactly in RealGameOver. A full clear of a scene
// without a row still raises the clear count but reports no map achievement.
constexpr const char* kFullClearAchievements[][2] = {
    {"desert", "achievement_clear_desert"}, {"winter", "achievement_clear_winter"},
    {"peaks", "achievement_clear_peaks"},   {"dtroit", "achievement_clear_dtroit"},
    {"vegas", "achievement_clear_vegas"},
};

// Returns the new total so that the caller can test a lifetime threshold at once. A missing key
// counts as 0: 95 stored plus 7 gives 102, which passes a limit of 100.
int addToStored(const char* key, int amount) {
    int total = PlayerPrefs::GetInt(key, 0) + amount;
    PlayerPrefs::SetInt(key, total);
    return total;
}

}  // namespace

// ---------------------------------------------------------------- bank and best chase

// A negative stored bank is not something the player earned: it starts at 0.
void GameManager::Load() {
    if (PlayerPrefs::HasKey("Stash")) {
        stashMoney = PlayerPrefs::GetInt("Stash", 0);
        if (stashMoney < 0) {
            Debug::Log("Stash ", stashMoney, " is below 0; the bank starts at 0");
            stashMoney = 0;
        }
    }
    // With nothing stored, bestTime keeps the value it already has, as stashMoney does above.
    if (PlayerPrefs::HasKey("BestTime")) bestTime = PlayerPrefs::GetFloat("BestTime", 0);
}

// Covers the bank and the best time only. Reputation, experience and the counters are written
// where they change.
void GameManager::Save() {
    PlayerPrefs::SetInt("Stash", stashMoney);
    PlayerPrefs::SetFloat("BestTime", bestTime);
    ProgressSave::Commit();
}

// Resets just the two values that Save writes; reputation, experience and lifetime counters stay
// stored.
void GameManager::Delete() {
    stashMoney = 0;
    bestTime = 0;
    Save();
}

void GameManager::SpendMoney(int amount) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->RandomizeSfx({spendMoneySFX});
    prevStashMoney = stashMoney;
    // The bank never goes below 0 here: a price of 500 against a bank of 300 takes 300. Nothing is
    // returned, so a caller that must refuse a purchase has to compare the price with the bank
    // first.
    if (amount > stashMoney) {
        Debug::Log("SpendMoney: $", amount, " is more than the bank's $", stashMoney, "; the bank stops at 0");
        amount = stashMoney;
    }
    stashMoney -= amount;
    Save();
}

void GameManager::GainMoney(int amount) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->RandomizeSfx({gainMoneySFX});
    // Keeps the balance from before the change, so it must be copied before the sum.
    prevStashMoney = stashMoney;
    stashMoney += amount;
    Save();
}

void GameManager::SetMoney(int amount) {
    prevStashMoney = stashMoney;
    stashMoney = amount;
    Save();
}

// Unlike SetMoney(0), this also clears prevStashMoney, so no earlier balance remains beside the
// new one.
void GameManager::ResetMoney() {
    prevStashMoney = 0;
    stashMoney = 0;
    Save();
}

std::string GameManager::strBank() const { return "$" + std::to_string(stashMoney); }

// ---------------------------------------------------------------- achievements

void GameManager::ReportAchievement(const std::string& achievementId) {
    // Recorded even when the game services are absent and nothing can be reported.
    latestAchievement = achievementId;
    if (GPManager* services = GPManager::Instance) services->ReportAchievementProgress(achievementId, 100);
}

void GameManager::ShowLeaderboards() {
    if (GPManager* services = GPManager::Instance) services->ShowLeaderboardUI();
}

// ---------------------------------------------------------------- results

int GameManager::getTotalReward() const {
    // The bonus may pull the sum below 0, and such a round pays nothing: 500 with a bonus of -700
    // gives 0, not -200. Free ride pays 0 whatever was collected.
    int total = currentMoney + MultiplierBonari();
    return total < 0 || omegaManMode ? 0 : total;
}

// The first test matters on a map without bag locations, where 0 >= 0 would otherwise count as a
// full clear.
bool GameManager::fullClear() const { return moneyBagLocations > 0 && moneyBagsCollected >= moneyBagLocations; }

void GameManager::ViewResults() {
    // The settlement comes first and sets no phase itself; the result phase is chosen below from
    // win.
    RealGameOver();
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayBustedMusic();
    TimeDelayLock(0.3f);
    if (win) {
        currentPhase = GamePhase::WinResult;
        if (fullClear()) {
            if (ChallengeManager* notices = ChallengeManager::Instance.get()) notices->Homerun();
            if (SceneManager::activeSceneName() == "vegas") {
                PlayerPrefs::SetInt("IsGameCompleted", 1);
                // The save held by RealGameOver ended when that method returned, so this flag
                // needs a commit of its own.
                ProgressSave::Commit();
            }
        }
    } else {
        currentPhase = GamePhase::LoseResult;
    }
}

// Every figure the results change goes to the disk in one save at the end.
void GameManager::RealGameOver() {
    // Has to be a named local: it lives until the method returns, whereas a temporary would end on
    // this line, before any figure has changed.
    ProgressSave once;
    if (NaviManager* navi = NaviManager::Instance.get()) navi->CounterAnimationPhase(true);
    if (UpgradeManager* garage = UpgradeManager::Instance.get()) garage->ResetRound();
    thisRoundScore = 0;
    firstRunDone = true;
    // The deaths are summed and tested before they are zeroed below; in any other order the
    // lifetime total and the achievement would see 0.
    SumUpEnemyDeathCount();
    if (thisRoundEnemyDeaths >= 100) ReportAchievement(kHundredKillsAchievement);
    thisRoundEnemyDeaths = 0;
    // Fills thisRoundScore, which was zeroed above, so it must run before the score is copied and
    // posted.
    CalculateResults();

    lScore = thisRoundScore;
    strLevelCode = currentLeaderboardCode;
    if (GPManager* services = GPManager::Instance) services->ReportScore(currentLeaderboardCode, lScore);
    addDebugExperience();

    const std::string scene = SceneManager::activeSceneName();
    // A scene without a map record skips this step, but its bags and experience still count
    // towards the lifetime sums.
    if (auto record = maps.find(scene); record != maps.end()) {
        record->second.RoundEnds(chaseTime, moneyBagsCollected, win, getTotalReward(), getRatio(), secretsFound);
        Save();
    }
    int lifetimeBags = addToStored("moneyBagsCollected", moneyBagsCollected);
    // The first limit looks at this round and the second at the lifetime sum: 12 bags on top of 90
    // stored give 102 and report both.
    if (moneyBagsCollected >= 10) ReportAchievement(kTenRobberiesAchievement);
    if (lifetimeBags >= 100) ReportAchievement(kHundredRobberiesAchievement);
    if (getCompleteStatus("desert") || getCompleteStatus("winter") || getCompleteStatus("peaks")) homerunDone = true;
    if (getCompleteStatus("vegas")) PlayerPrefs::SetInt("IsGameCompleted", 1);
    if (fullClear()) {
        for (const auto& [map, achievement] : kFullClearAchievements)
            if (scene == map) ReportAchievement(achievement);
        totalHomerunCount = addToStored("HomerunCount", 1);
    }
    if (UpgradeManager* garage = UpgradeManager::Instance.get()) garage->CheckAffordableItems();
    StartCoroutine(DelayFetchRank(), "DelayFetchRank");
    if (!win) {
        totalPlayerDeaths = addToStored("PlayerDeathCount", 1);
        if (totalPlayerDeaths >= 1000) ReportAchievement(kThousandLossesAchievement);
        ReportAchievement(kLostRoundAchievement);
    }
}

// Reputation grows by the plain round money, while the bank gets the reward with its bonus. In
// free ride 400 collected adds 400 to the reputation and 0 to the bank.
void GameManager::CalculateResults() {
    reputation += currentMoney;
    PlayerPrefs::SetInt("Reputation", reputation);
    thisRoundScore = getTotalReward();
    stashMoney += thisRoundScore;
    Save();
}

void GameManager::SumUpEnemyDeathCount() {
    totalEnemyDeaths = addToStored("totalEnemyDeaths", thisRoundEnemyDeaths);
}

// The round's experience goes to the lifetime sum and to the experience the crib levels and
// the card names are read from.
void GameManager::addDebugExperience() {
    int round = getThisRoundExperience();
    addToStored("debugExperience", round);
    addToStored("nExperience", round);
}

Routine GameManager::DelayFetchRank() {
    // A copy, because GameStart may change currentLeaderboardCode during the wait, and the
    // placeholder and the rank request must concern the same board.
    const std::string board = currentLeaderboardCode;
    PlayerPrefs::SetString(board + "_rank", "...");
    co_await WaitForSeconds(1.2f);
    if (GPManager* services = GPManager::Instance) services->LoadRank(board);
}
