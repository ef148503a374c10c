#include "ui/TitleMenuSettings.h"

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"

REGISTER_COMPONENT(TitleMenuSettings) {}

void TitleMenuSettings::Awake() {
    GameManager* gm = GameManager::Instance.get();
    UpgradeManager* um = UpgradeManager::Instance.get();
    if (!gm || !um) return;
    gm->ForceUnPause();
    // The pause toggle's click lock (0.4 s of game time) would otherwise swallow the first
    // clicks on the title after a round left from the pause panel.
    gm->TimeDelayLock(0);
    um->SaveDeck();
    const bool owned = um->getCurrentLevelPurchaseStatus();
    if (!owned || GameManager::isTestLevel(eng::PlayerPrefs::GetString("CurrentLevel"))) gm->DefaultLevel();
}
