// Operations the round object calls whose rules belong to the heist, result, map record,
// option and camera code. Each does the least that keeps a round playable until that code
// fills it in.
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "services/GPManager.h"

using namespace eng;

// Will build one record per main map with its nickname and clear the unlock table.
void GameManager::Maps() {
    maps.clear();
    unlockedMaps.clear();
    for (size_t i = 0; i < mapNames.size(); ++i) {
        Map record;
        record.index = static_cast<int>(i);
        record.sceneName = mapNames[i];
        record.nickname = i < mapNicknames.size() ? mapNicknames[i] : mapNames[i];
        maps[mapNames[i]] = record;
        unlockedMaps[mapNames[i]] = false;
    }
}

// Will bring the map records up to date with the stored progress.
void GameManager::MapsUpdate() {}

// Will mark a map's record complete; maps without a record are ignored.
void GameManager::setCompleteStatus(const std::string& mapName, bool complete) {
    auto it = maps.find(mapName);
    if (it != maps.end()) it->second.isCompleted = complete;
}

// Will select the level for the next load.
void GameManager::setCurrentLevelSelection(const std::string& sceneName) { currentLevelSelection = sceneName; }

void GameManager::DefaultLevel() {
    PlayerPrefs::SetString("CurrentLevel", "desert");
    PlayerPrefs::SetInt("SelectedLevel", 1);
    setCurrentLevelSelection("desert");
}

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

// Will pair the level's robbery spots with getaway destinations.
void GameManager::MakeRobberyPairs() {
    robberyStart.clear();
    robberyStartScript.clear();
    robberyEnd.clear();
}

// Will count the getaway time down.
void GameManager::CalculateTimeLeft() {}

// Will bleed the money on board once the getaway time has run out.
void GameManager::CalculateChaseMoney() {}

// Will apply the player's stored options to the level.
void GameManager::PlayerPreferences() {}
