// The button registry and the map and challenge steps of NaviManager.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/settings.h"
#include "garage/UpgradeManager.h"
#include "ui/ButtonScriptCS.h"
#include "ui/NaviManager.h"

using eng::PlayerPrefs;

// Rebuilds both lists in one pass, so the same index in allButtons and allBs means the same
// object. A tagged object without a ButtonScriptCS still takes a place in allBs, as an empty
// handle that UnSelectAll passes over.
void NaviManager::RegisterSceneButtons() {
    allButtons.clear();
    allBs.clear();
    for (eng::GameObject* o : eng::GameObject::FindGameObjectsWithTag("Button")) {
        allButtons.emplace_back(o);
        allBs.emplace_back(o->GetComponent<ButtonScriptCS>());
    }
}

void NaviManager::UnSelectAll() {
    // A list left from the scene before holds only expired handles: take this scene's.
    bool any = std::any_of(allBs.begin(), allBs.end(), [](const auto& b) { return static_cast<bool>(b); });
    // An empty list counts as expired too, so the first call fills the registry by itself.
    if (!any) RegisterSceneButtons();
    for (auto& b : allBs)
        if (ButtonScriptCS* button = b.get()) button->UnSelect();
}

void NaviManager::SelectDefaultButton() {
    ButtonScriptCS* d = defaultBs.get();
    if (!d) return;
    // The default button is normally in the list as well, so clearing must come before Select or
    // it would be cleared again.
    UnSelectAll();
    d->Select();
}

void NaviManager::RegisterDefaultButton(ButtonScriptCS* button) { defaultBs = button; }

namespace {
// Goes to the opposite end instead of taking a remainder: with 5 entries, 5 gives 0 and -1 gives
// 4, but 7 also gives 0, not 2. The count must be above zero, which both callers check first.
int wrapIndex(int i, int count) {
    if (i >= count) return 0;
    if (i < 0) return count - 1;
    return i;
}

int indexOf(const std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

void browse(const std::string& name) {
    if (UpgradeManager* um = UpgradeManager::Instance.get()) um->browseItem(name);
}
}  // namespace

// "SelectedLevel" is written 0-based here and 1-based by the garage's reset and the default
// map, so the step starts from the map that "CurrentLevel" names when it is one of ours.
void NaviManager::LevelSelect(int suunta) {
    const int count = static_cast<int>(levels.size());
    if (count == 0) return;
    int from = indexOf(levels, PlayerPrefs::GetString("CurrentLevel", ""));
    // The stored number may be one too high or past the end; wrapIndex brings it back in range.
    // With 5 maps, a stored 5 and a step of 1 make 6, which becomes 0.
    if (from < 0) from = PlayerPrefs::GetInt("SelectedLevel", 0);
    int i = wrapIndex(from + suunta, count);
    // This index counts from 1 while the stored one counts from 0: the last of 5 maps is stored as
    // 4 and gives 5 here.
    currLevelIndex = i + 1;
    levelCount = count;
    PlayerPrefs::SetInt("SelectedLevel", i);
    PlayerPrefs::SetString("CurrentLevel", levels[static_cast<size_t>(i)]);
    browse(levels[static_cast<size_t>(i)]);
}

void NaviManager::LevelSelect() { LevelSelect(1); }

// An unknown name stores index 0 and "stageSelect", and browse then gets "stageSelect" too. Unlike
// a step, this saves the settings at once and leaves currLevelIndex and levelCount as they were.
void NaviManager::LevelSelect(const std::string& spesific) {
    int i = indexOf(levels, spesific);
    PlayerPrefs::SetInt("SelectedLevel", std::max(i, 0));
    PlayerPrefs::SetString("CurrentLevel", i >= 0 ? spesific : "stageSelect");
    browse(PlayerPrefs::GetString("CurrentLevel"));
    PlayerPrefs::Save();
}

bool NaviManager::isChallengeMap(const std::string& name) const { return indexOf(challenges, name) >= 0; }

void NaviManager::ChallengeSelect(int suunta) {
    const int count = static_cast<int>(challenges.size());
    if (count == 0) return;
    int i = wrapIndex(PlayerPrefs::GetInt("SelectedChallenge", 0) + suunta, count);
    currChallengeIndex = i + 1;
    challengeCount = count;
    PlayerPrefs::SetInt("SelectedChallenge", i);
    PlayerPrefs::SetString("CurrentChallenge", challenges[static_cast<size_t>(i)]);
    // With a challenge in "CurrentLevel", the next LevelSelect step does not find that name among
    // the maps and falls back to "SelectedLevel".
    PlayerPrefs::SetString("CurrentLevel", challenges[static_cast<size_t>(i)]);
}

void NaviManager::ChallengeSelect() { ChallengeSelect(1); }

void NaviManager::ChallengeSelect(const std::string& spesific) {
    int i = indexOf(challenges, spesific);
    PlayerPrefs::SetInt("SelectedChallenge", std::max(i, 0));
    PlayerPrefs::SetString("CurrentChallenge", i >= 0 ? spesific : "stageSelect");
    PlayerPrefs::SetString("CurrentLevel", i >= 0 ? spesific : "stageSelect");
    browse(PlayerPrefs::GetString("CurrentLevel"));
    PlayerPrefs::Save();
}
