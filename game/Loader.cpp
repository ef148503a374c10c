/*
 * Checks the manager singletons one after another as the component wakes and instantiates a
 * template for each that has no instance, so that loading the scene again adds no duplicates. A
 * missing template is logged and the remaining managers are still made.
 */
#include "game/Loader.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "game/GameManager.h"
#include "game/MyDebug.h"
#include "garage/UpgradeManager.h"
#include "presentation/SoundManager.h"
#include "ui/ChallengeManager.h"
#include "ui/NaviManager.h"

REGISTER_COMPONENT(Loader) {
    t.field("gameManager", &Loader::gameManager);
    t.field("soundManager", &Loader::soundManager);
    t.field("challengeManager", &Loader::challengeManager);
    t.field("naviManager", &Loader::naviManager);
    t.field("upgradeManager", &Loader::upgradeManager);
}

namespace {
void create(const eng::TemplateRef& ref, const char* what) {
    // The new object is not kept here, as managers are reached through their static Instance.
    if (eng::GameObject* original = ref.get()) eng::Instantiate(original);
    else eng::Debug::LogError("Loader: no template for the ", what);
}
}  // namespace

void Loader::Awake() {
    if (!GameManager::Instance) create(gameManager, "GameManager");
    else MyDebug::Log("GameManager already found");
    if (!SoundManager::Instance) create(soundManager, "SoundManager");
    if (!ChallengeManager::Instance) create(challengeManager, "ChallengeManager");
    if (!NaviManager::Instance) create(naviManager, "NaviManager");
    if (!UpgradeManager::Instance) create(upgradeManager, "UpgradeManager");
}
