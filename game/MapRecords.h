// Plain records kept by the round object for each main map and for driven routes. They
// live in memory for the app run only.
#pragma once

#include <string>
#include <vector>

// Keeps one map's latest round beside its lasting bests and totals. The thisRound fields are
// overwritten by each RoundEnds, while records move only when beaten and counters add up.
struct Map {
    int index = 0;
    std::string nickname;
    std::string sceneName;
    bool cleared = false;
    // AllCleared raises both this and cleared, while Completed raises this one alone.
    bool isCompleted = false;
    bool thisRoundEscape = false;
    float thisRoundTime = 0;
    int thisRoundRobberies = 0;
    int thisRoundMoney = 0;
    int thisRoundRatio = 0;
    int thisRoundSecrets = 0;
    // Lower is better here, so it starts far above a real round and the first clear replaces it.
    float timeRecord = 999999;
    int moneyRecord = 0;
    int secretRecord = 0;
    int ratioRecord = 0;
    int robberyRecord = 0;
    int deathCount = 0;
    int escapeCount = 0;
    int clearCount = 0;
    float longestRun = 0;
    // Set by MoneyBagCount; while it is 0, RoundEnds and TargetsRobbed report no full clear and
    // Stats shows "?" for the total.
    int totalRobberyTargets = 0;
    int totalRobberies = 0;
    int totalSecrets = 0;
    int mileage = 0;
    bool tasks[10] = {};

    Map() = default;
    Map(int idx, std::string nam) : index(idx), sceneName(std::move(nam)) {}

    // One round's figures: records raised, the win or loss counted, a full clear noted.
    void RoundEnds(float duration, int robberies, bool escaped, int money, int ratio, int secrets);
    // The comparison is strict and the record starts at 0, so a zero or negative amount never
    // registers.
    void MoneyRecord(int amount) { if (amount > moneyRecord) moneyRecord = amount; }
    void RobberyRecord(int amount) { if (amount > robberyRecord) robberyRecord = amount; }
    void RatioRecord(int amount) { if (amount > ratioRecord) ratioRecord = amount; }
    void Secrets(int amount) { if (amount > secretRecord) secretRecord = amount; }
    void LongestRun(float duration) { if (duration > longestRun) longestRun = duration; }
    void Escape() { ++escapeCount; }
    void Death() { ++deathCount; }
    void TargetsRobbed(int amount);
    void AllCleared();
    void TimeRecord() { if (thisRoundTime < timeRecord) timeRecord = thisRoundTime; }
    void Completed() { isCompleted = true; }
    void ThisRoundTime(float d) { thisRoundTime = d; }
    void MoneyBagCount(int amount) { totalRobberyTargets = amount; }
    void UpdateNickname(const std::string& s) { nickname = s; }
    void Mileage(int meters) { mileage += meters; }
    // Ids outside 0 to 9 are ignored here and read as not done in isTaskDone, which keeps the
    // array access in bounds.
    void SpecialTaskDone(int taskID) { if (taskID >= 0 && taskID < 10) tasks[taskID] = true; }
    bool isTaskDone(int taskID) const { return taskID >= 0 && taskID < 10 && tasks[taskID]; }
    int TasksDone() const { return 0; }
    int TasksTotal() const { return 0; }
    std::string Stats() const;
    static std::string formatZeroToSymbol(int v);
    static std::string formattedTime(float v);
    std::string formattedDistance() const;
};

// A map keeps only an unlock table; nothing makes one.
struct MapData {
    std::vector<std::pair<std::string, bool>> unlockedMaps;
};

struct Journey {
    int index = 0;
    std::string mapName;
    std::string vehicleName;
    std::string startName;
    std::string goalName;
    float journeyTime = 0;
    int driveCount = 0;

    Journey() = default;
    Journey(const std::string& map, const std::string& car, const std::string& start, const std::string& end,
            float time);
    float getTime() const { return journeyTime; }
    // The car is left out, so the same route driven in another car has the same key. Constructed
    // names are upper case, so a key to search for must be too.
    std::string getKey() const { return mapName + startName + goalName; }
    // Unlike the constructor, this takes the time unrounded and the name in its given case, and
    // leaves driveCount alone.
    void UpdateInfo(float time, const std::string& car) {
        journeyTime = time;
        vehicleName = car;
    }
    int getDriveCount() const { return driveCount; }
    void setDriveCount(int count) { driveCount = count; }
    std::string getInfo() const;
};

// An entry's id is its position in the vector; AddEntry appends and UpdateEntry replaces in place,
// so neither shifts the ids of others.
struct JourneyBook {
    std::vector<Journey> myJourneyBook;

    std::string getData() const;
    void Listing() const;
    float getTime(int id) const;
    const Journey* getEntry(int id) const;
    // Duplicate keys are accepted; findEntryKey then gives the latest one added.
    void AddEntry(const Journey& entry) { myJourneyBook.push_back(entry); }
    void UpdateEntry(int i, Journey replacement);
    // The last entry with this key, 9999 when none has it.
    int findEntryKey(const std::string& avain) const;
};

// One experience step: the name it unlocks and the experience it takes.
struct ExperienceStep {
    int index = 0;
    std::string nickname = "empty";
    std::string savename = "empty";
    int xpUnlockStep = 0;
    std::string type;
    std::string description = "?";

    ExperienceStep() = default;
    // One name serves as both nickname and savename; index, type and description keep their
    // defaults.
    ExperienceStep(const std::string& name, int step) : nickname(name), savename(name), xpUnlockStep(step) {}
    int getIndex() const { return index; }
    const std::string& getName() const { return nickname; }
    int getStep() const { return xpUnlockStep; }
    const std::string& getType() const { return type; }
    const std::string& getDescription() const { return description; }
};
