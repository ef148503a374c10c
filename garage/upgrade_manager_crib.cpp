// Crib levels: the player's level from the stored experience.
#include "engine/data/settings.h"
#include "garage/Catalogue.h"
#include "garage/UpgradeManager.h"

void UpgradeManager::MakeTrophyTree() {
    TrophyStepit.clear();
    for (int i = 0; i < 30; ++i) TrophyStepit.emplace_back(i, catalogue::kCribs[i].name, catalogue::kCribs[i].xp);
}

// The highest step the stored experience reaches; null below the first one.
const TrophyStep* UpgradeManager::reachedCrib() const {
    int xp = eng::PlayerPrefs::GetInt("nExperience", 0);
    const TrophyStep* reached = nullptr;
    for (const TrophyStep& step : TrophyStepit)
        if (step.xpStep <= xp) reached = &step;
    return reached;
}

int UpgradeManager::getCurrentTrophyLevel() const {
    const TrophyStep* step = reachedCrib();
    return step ? step->myLevel : 0;
}

std::string UpgradeManager::getCurrentTrophyLevelName() const {
    const TrophyStep* step = reachedCrib();
    return step ? step->nickname : "";
}

int UpgradeManager::getXPForTrophyLevel(int level) const {
    if (level < 1 || level > static_cast<int>(TrophyStepit.size())) return 0;
    return TrophyStepit[static_cast<size_t>(level - 1)].xpStep;
}
