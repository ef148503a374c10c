// Experience: the round's experience from its total, and the steps the experience bars
// measure the stored experience against (the step table and every perk card's step).
#include <algorithm>
#include <cmath>

#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"

using namespace eng;

int GameManager::storedExperience() const { return PlayerPrefs::GetInt("nExperience", 0); }

// Rebuilds both lists from nothing, so repeated calls do not pile up steps. A step without a
// matching name still counts as a step but gets no entry in stepit.
void GameManager::ExpSystem() {
    kaikkiExpPortaat.clear();
    stepit.clear();
    for (size_t i = 0; i < XPSteps.size(); ++i) {
        kaikkiExpPortaat.push_back(XPSteps[i]);
        if (i < XPMapNames.size()) stepit.emplace_back(XPMapNames[i], XPSteps[i]);
    }
    if (const UpgradeManager* garage = UpgradeManager::Instance.get()) {
        std::vector<int> steps = garage->getPerkXPSteps();
        std::vector<std::string> names = garage->getPerkXPNames();
        for (size_t i = 0; i < steps.size(); ++i) {
            kaikkiExpPortaat.push_back(steps[i]);
            if (i < names.size()) stepit.emplace_back(names[i], steps[i]);
        }
    }
    // The readers below take the last entry as the top step and stop at the first one above the
    // stored experience, so they depend on this order.
    std::sort(kaikkiExpPortaat.begin(), kaikkiExpPortaat.end(), [](int a, int b) { return SortByNumber(a, b) < 0; });
}

int GameManager::getXPStep(int i) const {
    return i >= 0 && i < static_cast<int>(XPSteps.size()) ? XPSteps[static_cast<size_t>(i)] : 0;
}

// Any map name not listed here gets the first step.
int GameManager::NeededXP(const std::string& mapName) const {
    int index = mapName == "coast" ? 1 : mapName == "peaks" ? 2 : mapName == "dtroit" ? 3 : mapName == "vegas" ? 4 : 0;
    return getXPStep(index);
}

// Walks XPSteps alone, without the perk steps, and needs it in rising order. With steps 100 and
// 300, an experience of 150 gives 100; below the first step the result is 0.
int GameManager::getPreviousXPStep() const {
    int xp = storedExperience(), previous = 0;
    for (int step : XPSteps) {
        if (step > xp) break;
        previous = step;
    }
    return previous;
}

// Past the top step this stays at the last one, and it is 0 when no steps are built.
int GameManager::getNextXPStep() const {
    int next = kaikkiExpPortaat.empty() ? 0 : kaikkiExpPortaat.front();
    int xp = storedExperience();
    for (int step : kaikkiExpPortaat) {
        next = step;
        if (step > xp) break;
    }
    return next;
}

std::string GameManager::getXPStepName(int step) const {
    std::string name;
    // The loop runs on after a match, so when a map and a perk share a step the perk's name, added
    // later, wins.
    for (const ExperienceStep& s : stepit)
        if (s.xpUnlockStep == step) name = s.nickname;
    return name;
}

// 0 before any step is built, 1 from the top step on; never a division by nothing.
float GameManager::getXpPercent() const {
    if (kaikkiExpPortaat.empty()) return 0;
    int xp = storedExperience();
    if (xp >= kaikkiExpPortaat.back()) return 1;
    return static_cast<float>(xp) / static_cast<float>(getNextXPStep());
}

// Measures progress between two steps: with 150 stored, 100 behind and 300 ahead, it is 50 / 200 =
// 0.25. The step behind comes from XPSteps, while the step ahead may be a perk's.
float GameManager::getRelativeXpPercent() const {
    if (kaikkiExpPortaat.empty()) return 0;
    int xp = storedExperience();
    int previous = getPreviousXPStep(), distance = getNextXPStep() - previous;
    if (xp >= kaikkiExpPortaat.back() || distance <= 0) return 1;
    return static_cast<float>(xp - previous) / static_cast<float>(distance);
}

int GameManager::getThisRoundExperience() const {
    // Fractions round up: a multiplier of 1.5 on a reward of 3 gives 5. A negative bonusXP counts
    // as 0.
    float x = std::ceil(xpMultiplier * static_cast<float>(getTotalReward()));
    return static_cast<int>(x) + std::max(bonusXP, 0);
}
