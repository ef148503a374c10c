// Plain records kept by the round object for each main map and for driven routes. They
// live in memory for the app run only.
#pragma once

#include <string>
#include <vector>

struct Map {
    int index = 0;
    std::string nickname;
    std::string sceneName;
    bool cleared = false;
    bool isCompleted = false;
    bool thisRoundEscape = false;
    float thisRoundTime = 0;
    int thisRoundRobberies = 0;
    int thisRoundMoney = 0;
    int thisRoundRatio = 0;
    int thisRoundSecrets = 0;
    float timeRecord = 999999;
    int moneyRecord = 0;
    int secretRecord = 0;
    int ratioRecord = 0;
    int robberyRecord = 0;
    int deathCount = 0;
    int escapeCount = 0;
    int clearCount = 0;
    float longestRun = 0;
    int totalRobberyTargets = 0;
    int totalRobberies = 0;
    int totalSecrets = 0;
    int mileage = 0;
    bool tasks[10] = {};
};

struct Journey {
    int index = 0;
    std::string mapName;
    std::string vehicleName;
    std::string startName;
    std::string goalName;
    float journeyTime = 0;
    int driveCount = 0;
};

struct JourneyBook {
    std::vector<Journey> myJourneyBook;
};

// One experience step: the name it unlocks and the experience it takes.
struct ExperienceStep {
    int index = 0;
    std::string nickname = "empty";
    std::string savename = "empty";
    int xpUnlockStep = 0;
};
