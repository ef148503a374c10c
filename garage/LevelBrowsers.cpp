/*
 * Pages through level sets and map records in the menus and writes the progress summary.
 * SelectLevel keeps its own copies of the sets and an index into them, while StatsBrowse keeps
 * only a map name and asks GameManager for the neighbouring one. The texts are rewritten from the
 * managers' current values, so they follow changes made elsewhere. The two smallest components
 * each make one GameManager call when they start.
 */
#include "garage/LevelBrowsers.h"

#include <cstdio>

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/devices/input.h"
#include "game/GameManager.h"
#include "game/MyUtils.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"
#include "presentation/SoundManager.h"

using namespace eng;

REGISTER_COMPONENT(SelectLevel) {
    t.field("levelGos", &SelectLevel::levelGos);
    t.op("ChangeLevel", &SelectLevel::ChangeLevel);
}
REGISTER_COMPONENT(StageSelectSettings) {}
REGISTER_COMPONENT(StatsBrowse) {
    t.field("myTitle", &StatsBrowse::myTitle);
    t.field("myText", &StatsBrowse::myText);
    t.field("mapName", &StatsBrowse::mapName);
    t.op("Click", &StatsBrowse::Click);
    t.op("Visibility", &StatsBrowse::Visibility);
}
REGISTER_COMPONENT(ResetStats) {
    t.field("myText", &ResetStats::myText);
    t.field("dontUpdate", &ResetStats::dontUpdate);
}
REGISTER_COMPONENT(ResetShopActivity) {}

namespace {
GamepadManager* pads() { return GamepadManager::Instance.get(); }
}  // namespace

// ---------------------------------------------------------------- level sets

void SelectLevel::Awake() {
    // All sets are copied once, inactive; paging afterwards only switches them on and off.
    levelSets.clear();
    for (const TemplateRef& t : levelGos) {
        // Empty templates are skipped, so `i` counts the copies made and may not match positions
        // in levelGos.
        if (!t) continue;
        GameObject* copy = Instantiate(t.get(), Vector3{}, Quaternion::identity());
        copy->SetActive(false);
        levelSets.emplace_back(copy);
    }
}

void SelectLevel::Start() {
    // Shows set 0, which agrees with the initial value of `i`.
    if (!levelSets.empty())
        if (GameObject* first = levelSets[0].get()) first->SetActive(true);
}

void SelectLevel::Update() {
    GamepadManager* p = pads();
    // The keys work without a gamepad manager, and right wins when both directions come in the
    // same frame.
    if ((p && p->RightTrigger()) || Input::GetKeyDown(KeyCode::RightArrow)) ChangeLevel(1);
    else if ((p && p->LeftTrigger()) || Input::GetKeyDown(KeyCode::LeftArrow)) ChangeLevel(-1);
}

void SelectLevel::ChangeLevel(int suunta) {
    const int count = static_cast<int>(levelSets.size());
    if (count == 0) return;
    // Stepping past an end lands on the opposite one: with three sets, 2 + 1 gives 3 and becomes
    // 0, and 0 - 1 gives -1 and becomes 2.
    i += suunta;
    if (i >= count) i = 0;
    if (i < 0) i = count - 1;
    // Every set is switched off first, so just the chosen one is left showing.
    for (auto& set : levelSets)
        if (GameObject* s = set.get()) s->SetActive(false);
    if (GameObject* s = levelSets[static_cast<size_t>(i)].get()) s->SetActive(true);
}

void StageSelectSettings::Start() {
    if (GameManager* gm = GameManager::Instance.get()) gm->CheckMapUnlocks();
}

// ---------------------------------------------------------------- map records

void StatsBrowse::Start() {
    // The texts are held a second time as renderers. This must come before Visibility, which
    // switches them through these handles.
    titleRend = myTitle.get();
    textRend = myText.get();
    Visibility(true);
    write();
}

void StatsBrowse::Update() {
    GamepadManager* p = pads();
    if (p && (p->RightTrigger() || p->RightToggle())) Click(1);
    else if (p && (p->LeftTrigger() || p->LeftToggle())) Click(-1);
    write();
}

void StatsBrowse::Click(int suunta) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // A direction of 0 counts as forward.
    mapName = gm->getNextMapName(mapName, suunta >= 0);
    if (SoundManager* sm = SoundManager::Instance.get()) sm->MenuSelection();
}

// Only drawing is switched: while hidden, the texts are still written and Click still changes the
// map.
void StatsBrowse::Visibility(bool status) {
    visibility = status;
    if (Renderer* r = titleRend.get()) r->setEnabled(status);
    if (Renderer* r = textRend.get()) r->setEnabled(status);
}

void StatsBrowse::write() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (myTitle) myTitle->text = MyUtils::ToUpper(gm->getMapNickname(mapName));
    if (myText) myText->text = MyUtils::ToUpper(gm->getMapStats(mapName));
}

// ---------------------------------------------------------------- progress summary

std::string ResetStats::formattedThousands(int luku) {
    // Below 1000 the number is shown as it is, so 999 stays "999". From there %g drops trailing
    // zeros: 1500 gives "1.5k" and 2000 gives "2k". It also keeps six significant digits, so
    // 1234567 gives "1234.57k".
    if (luku < 1000) return std::to_string(luku);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(luku) / 1000.0);
    return std::string(buf) + "k";
}

void ResetStats::write() {
    UpgradeManager* um = UpgradeManager::Instance.get();
    GameManager* gm = GameManager::Instance.get();
    // Without the upgrade manager the old text stays; without the game manager only the money
    // falls back to 0.
    if (!myText || !um) return;
    // Makes one counted line: "MAPS: " with 2 and 8 gives "MAPS: 2/8" and a line break.
    auto of = [](const char* label, int a, int b) { return std::string(label) + std::to_string(a) + "/" + std::to_string(b) + "\n"; };
    myText->text = of("MAPS: ", um->getMapUnlockCount(), um->getTotalMapCount()) +
                   of("CARS: ", um->nPurchasedCars(), um->getTotalCarCount()) +
                   of("WEAPONS: ", um->getWeaponPurchaseCount(), um->getTotalWeaponCount()) +
                   of("MODS: ", um->getModPurchaseCount(), um->getTotalModCount()) +
                   of("PERKS: ", um->getPerkUnlockCount(), um->getTotalPerkCount()) + "\n" + "MONEY: $" +
                   std::to_string(gm ? gm->stashMoney : 0) + "\n" + "XP: $" +
                   formattedThousands(PlayerPrefs::GetInt("nExperience", 0)) + "\n";
}

void ResetShopActivity::Start() {
    if (GameManager* gm = GameManager::Instance.get()) gm->SelectionDone(false);
}
