// Operations the round object calls whose rules belong to the heist, result, map record,
// option and camera code. Each does the least that keeps a round playable until that code
// fills it in.
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "services/GPManager.h"

using namespace eng;

// Will load the bank and the best chase from the settings store.
void GameManager::Load() {
    stashMoney = PlayerPrefs::GetInt("Stash", 0);
    bestTime = PlayerPrefs::GetFloat("BestTime", 0);
}

// Will store the bank and the best chase.
void GameManager::Save() {
    PlayerPrefs::SetInt("Stash", stashMoney);
    PlayerPrefs::SetFloat("BestTime", bestTime);
}

void GameManager::Delete() {
    stashMoney = 0;
    bestTime = 0;
    Save();
}

// Will build the experience steps of the round from the step table and the perk cards.
void GameManager::ExpSystem() {}

// Will report an achievement as complete to the game services.
void GameManager::ReportAchievement(const std::string& achievementId) {
    latestAchievement = achievementId;
    if (GPManager* services = GPManager::Instance) services->ReportAchievementProgress(achievementId, 100);
}

// Will take the round's results into the bank, records and services before the result
// screen opens; for now it only locks result clicks and opens the screen.
void GameManager::ViewResults() {
    TimeDelayLock(0.3f);
    currentPhase = win ? GamePhase::WinResult : GamePhase::LoseResult;
}

// Will apply the player's stored options to the level.
void GameManager::PlayerPreferences() {}
