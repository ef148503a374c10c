#include "game/HardReset.h"

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MySceneLoader.h"
#include "garage/UpgradeManager.h"
#include "ui/ChallengeManager.h"
#include "ui/NaviManager.h"

REGISTER_COMPONENT(HardReset) {}

namespace {
// The manager goes at the end of the frame; its instance is cleared now so that the loader
// in "preload" makes a new one.
template <class Manager>
void drop(eng::Handle<Manager>& instance) {
    if (Manager* m = instance.get()) eng::Destroy(m->gameObject());
    instance = {};
}
}  // namespace

void HardReset::Start() {
    eng::PlayerPrefs::DeleteAll();
    for (std::string_view file : kDataFiles) eng::PlayerPrefs::DeleteDataFile(file);
    drop(ChallengeManager::Instance);
    drop(UpgradeManager::Instance);
    drop(NaviManager::Instance);
    drop(GameManager::Instance);
    MySceneLoader::LoadLevel("preload");
}
