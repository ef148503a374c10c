/*
 * Counts the title scene's starts without a round object and either reloads or gives up.
 */
#include "game/Preloader.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MySceneLoader.h"

REGISTER_COMPONENT(Preloader) {
    t.field("maxCycles", &Preloader::maxCycles);
}

void Preloader::Awake() {
    if (GameManager::Instance || MySceneLoader::loadedLevelName() != "title") return;
    eng::Debug::Log("<color=#ff3300>No gamemanager found, return to splash screen</color>");
    int count = eng::PlayerPrefs::GetInt("Preloader", 0) + 1;
    eng::PlayerPrefs::SetInt("Preloader", count);
    // With maxCycles at 3, counts 1 and 2 reload; count 3 logs the error and stores 0, so counting
    // starts over.
    if (count < maxCycles) {
        MySceneLoader::LoadLevel("preload");
        return;
    }
    eng::Debug::LogError("ERROR: GameManager not found");
    eng::PlayerPrefs::SetInt("Preloader", 0);
}
