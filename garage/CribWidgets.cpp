/*
 * Shows the player's crib progress: the level as text, a notice for a newly reached level, and
 * trophies that appear within a range of levels. The trophy components read the stored experience
 * in Awake and apply it in Start, so experience gained later does not change what they show.
 * Levels are turned into experience by UpgradeManager, which therefore has to exist first.
 */
#include "garage/CribWidgets.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "garage/UpgradeManager.h"

using eng::PlayerPrefs;

REGISTER_COMPONENT(TextTrophyLevel) { t.field("myText", &TextTrophyLevel::myText); }
REGISTER_COMPONENT(ProgressNotifier) {
    t.field("myText", &ProgressNotifier::myText);
    t.field("setVisited", &ProgressNotifier::setVisited);
}
REGISTER_COMPONENT(TrophyActivity) {
    t.field("minimumLevel", &TrophyActivity::minimumLevel);
    t.field("maximumLevel", &TrophyActivity::maximumLevel);
    t.field("hideAfterMaximum", &TrophyActivity::hideAfterMaximum);
    t.field("maximumExp", &TrophyActivity::maximumExp);
    t.field("minimumExp", &TrophyActivity::minimumExp);
}
REGISTER_COMPONENT(TrophyVisibility) {
    t.field("minimumLevel", &TrophyVisibility::minimumLevel);
    t.field("maximumLevel", &TrophyVisibility::maximumLevel);
    t.field("hideAfterMaximum", &TrophyVisibility::hideAfterMaximum);
}

namespace {
UpgradeManager* garage() { return UpgradeManager::Instance.get(); }
int storedXP() { return PlayerPrefs::GetInt("nExperience", 0); }
}  // namespace

// The lower bound is included and the upper one is not: if the two levels begin at 200 and 400
// experience and hideAfterMaximum is set, the trophy shows from 200 to 399.
bool CribBounds::shown(int xp) const {
    UpgradeManager* um = garage();
    auto need = [um](int level) { return um ? um->getXPForTrophyLevel(level) : 0; };
    return xp >= need(minimumLevel) && !(hideAfterMaximum && xp >= need(maximumLevel));
}

void TextTrophyLevel::Start() {
    if (!myText) myText = GetComponent<eng::TextMesh>();
    debugXP = storedXP();
    UpgradeManager* um = garage();
    if (!myText || !um) return;
    myText->text = "CRIB LEVEL " + std::to_string(um->getCurrentTrophyLevel()) + "\n\"" + um->getCurrentTrophyLevelName() + "\"";
}

void ProgressNotifier::Awake() {
    // A first run counts level 1 as already seen, so only levels from 2 on are announced.
    if (!PlayerPrefs::HasKey("previousTrophyLevel")) PlayerPrefs::SetInt("previousTrophyLevel", 1);
    UpgradeManager* um = garage();
    if (!um) return;
    // An object with setVisited marks the level as seen and shows nothing. The others only read
    // the mark, so their notice returns until such an object has woken.
    if (setVisited) {
        currentCribLevel = um->getCurrentTrophyLevel();
        PlayerPrefs::SetInt("previousTrophyLevel", currentCribLevel);
        return;
    }
    if (!myText) return;
    myText->text.clear();
    lastCribLevel = PlayerPrefs::GetInt("previousTrophyLevel", 1);
    currentCribLevel = um->getCurrentTrophyLevel();
    if (lastCribLevel < currentCribLevel) myText->text = "*NEW* " + um->getCurrentTrophyLevelName();
}

void TrophyActivity::Awake() {
    // Here maximumExp serves only as a switch for hiding; the bounds compared in Start are the
    // levels.
    if (maximumExp <= 0) hideAfterMaximum = false;
    for (eng::Transform* child : transform()->children()) child->gameObject()->SetActive(false);
    xp = storedXP();
}

void TrophyActivity::Start() {
    const bool on = CribBounds{minimumLevel, maximumLevel, hideAfterMaximum}.shown(xp);
    for (eng::Transform* child : transform()->children()) child->gameObject()->SetActive(on);
}

void TrophyVisibility::Awake() {
    rendi = GetComponent<eng::Renderer>();
    // Without a renderer the experience is not read, and Start has nothing to switch.
    if (!rendi) {
        eng::Debug::Log("Renderer missing");
        return;
    }
    xp = storedXP();
}

void TrophyVisibility::Start() {
    if (eng::Renderer* r = rendi.get()) r->setEnabled(CribBounds{minimumLevel, maximumLevel, hideAfterMaximum}.shown(xp));
}
