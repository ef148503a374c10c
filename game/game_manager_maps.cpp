// The per-map records: built at start-up, read by the garage's statistics pages, the
// results and the map names shown everywhere. Every map is open; unlocks are kept only as
// a table nobody reads.
#include "engine/core/scene.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "presentation/SoundManager.h"

using namespace eng;

namespace {
// Looks up without creating: maps[name] would add an empty record for a mistyped name. The pointer
// aims into the map and is null for an unknown name, so each getter below chooses its own
// fallback.
const Map* recordOf(const std::map<std::string, Map>& maps, const std::string& name) {
    auto it = maps.find(name);
    return it == maps.end() ? nullptr : &it->second;
}
}  // namespace

void GameManager::Maps() {
    // try_emplace leaves an existing record untouched, so calling this again loses no results. The
    // position in mapNames becomes the record's number.
    for (size_t i = 0; i < mapNames.size(); ++i) maps.try_emplace(mapNames[i], static_cast<int>(i), mapNames[i]);
    for (const std::string& name : mapNames) unlockedMaps.try_emplace(name, name == "tutorial");
}

void GameManager::MapsUpdate() {
    for (size_t i = 0; i < mapNames.size(); ++i) {
        // Creates the record if it is missing, otherwise fetches the existing one. mapNicknames
        // may be shorter than mapNames; the maps beyond its end keep the nickname they have.
        Map& record = maps.try_emplace(mapNames[i], static_cast<int>(i), mapNames[i]).first->second;
        if (i < mapNicknames.size()) record.UpdateNickname(mapNicknames[i]);
    }
}

// Asks isMapUnlocked for each name instead of counting the true entries in unlockedMaps.
int GameManager::getMapUnlockCount() const {
    int n = 0;
    for (const std::string& name : mapNames) n += isMapUnlocked(name) ? 1 : 0;
    return n;
}

// Only names entered by Maps can be unlocked; others are logged and ignored. The first unlock also
// completes the tutorial, and setCompleteStatus does the saving. Once the tutorial is complete,
// this call saves nothing itself.
void GameManager::UnlockMap(const std::string& mapName) {
    auto it = unlockedMaps.find(mapName);
    if (it == unlockedMaps.end()) {
        MyDebug::Log("no map to unlock: ", mapName);
        return;
    }
    it->second = true;
    if (!getCompleteStatus("tutorial")) setCompleteStatus("tutorial", true);
}

void GameManager::CheckMapUnlocks() const {
    for (const std::string& name : mapNames) MyDebug::Log(name, " unlocked: ", isMapUnlocked(name));
}

std::string GameManager::getMapNickname(const std::string& mapName) const {
    const Map* m = recordOf(maps, mapName);
    return m ? m->nickname : "MAP";
}

// Steps through mapNames as a ring. With 4 maps, forward from index 3 gives 4, which wraps to 0,
// and back from index 0 gives -1, which wraps to 3. An unknown name counts as index 0, so its next
// map is the second one.
std::string GameManager::getNextMapName(const std::string& previous, bool next) const {
    if (mapNames.empty()) return "tutorial";
    int at = 0;
    for (size_t i = 0; i < mapNames.size(); ++i)
        if (mapNames[i] == previous) at = static_cast<int>(i);
    const int n = static_cast<int>(mapNames.size());
    at += next ? 1 : -1;
    if (at >= n) at = 0;
    if (at < 0) at = n - 1;
    return mapNames[static_cast<size_t>(at)];
}

std::string GameManager::getMapStats(const std::string& mapName) const {
    const Map* m = recordOf(maps, mapName);
    return m ? m->Stats() : "";
}

// Best robbery count over the map's total, such as "3/8". An unknown map gives an empty string.
std::string GameManager::getMapData(const std::string& nimeke) const {
    const Map* m = recordOf(maps, nimeke);
    return m ? str(m->robberyRecord, "/", m->totalRobberyTargets) : "";
}

bool GameManager::getCompleteStatus(const std::string& mapName) const {
    const Map* m = recordOf(maps, mapName);
    return m && m->isCompleted;
}

// The slow-motion sound plays for every map but the tutorial, whatever the status and even without
// a record. Saving comes last, after the record has changed and TutorialDone has run.
void GameManager::setCompleteStatus(const std::string& mapName, bool mapStatus) {
    if (mapName != "tutorial")
        if (SoundManager* sound = SoundManager::Instance) sound->SlowMo();
    auto it = maps.find(mapName);
    if (it != maps.end()) it->second.isCompleted = mapStatus;
    if (mapName == "tutorial") TutorialDone();
    Save();
}

bool GameManager::getSecretStatus(const std::string& mapName) const {
    const Map* m = recordOf(maps, mapName);
    return m && m->secretRecord > 0;
}

// The stored settings and the selection in memory are set together, so that both name the same
// level.
void GameManager::DefaultLevel() {
    PlayerPrefs::SetString("CurrentLevel", "desert");
    PlayerPrefs::SetInt("SelectedLevel", 1);
    setCurrentLevelSelection("desert");
}

void GameManager::setCurrentLevelSelection(const std::string& selection) {
    // Names shorter than two characters are ignored and the earlier selection stays, so this call
    // can't clear it.
    if (selection.size() >= 2) currentLevelSelection = selection;
}

void GameManager::SpecialTaskDone(const std::string& mapname, int taskID) {
    auto it = maps.find(mapname);
    // An unknown map returns before the save, unlike UpdateMileage, which saves even when the
    // scene has no record.
    if (it == maps.end()) return;
    it->second.SpecialTaskDone(taskID);
    Save();
}

bool GameManager::isSpecialAchieved(const std::string& mapName, int myIndex) const {
    const Map* m = recordOf(maps, mapName);
    return m && m->isTaskDone(myIndex);
}

void GameManager::UpdateMileage(int meters) {
    auto it = maps.find(SceneManager::activeSceneName());
    if (it != maps.end()) it->second.Mileage(meters);
    Save();
}

// Sums over mapNames, so a record whose name isn't listed there adds nothing.
int GameManager::nTotalDistance() const {
    int total = 0;
    for (const std::string& name : mapNames)
        if (const Map* m = recordOf(maps, name)) total += m->mileage;
    return total;
}

int GameManager::getRobberyTotal(const std::string& mapName) const {
    const Map* m = recordOf(maps, mapName);
    return m ? m->totalRobberies : 0;
}

int GameManager::getRobberyRecord(const std::string& mapName) const {
    const Map* m = recordOf(maps, mapName);
    return m ? m->robberyRecord : 0;
}

int GameManager::getMoneyRecord(const std::string& mapName) const {
    const Map* m = recordOf(maps, mapName);
    return m ? m->moneyRecord : 0;
}

// Mind the pair: this returns the record's timeRecord, while getTimeRecord below returns
// longestRun. Both give 0 for an unknown map, so 0 can't be read as a real time.
float GameManager::getFastestClearTime(const std::string& mapName) const {
    const Map* m = recordOf(maps, mapName);
    return m ? m->timeRecord : 0.0f;
}

float GameManager::getTimeRecord(const std::string& mapName) const {
    const Map* m = recordOf(maps, mapName);
    return m ? m->longestRun : 0.0f;
}
