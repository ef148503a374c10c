/*
 * Waits for "Submit", then stores the chosen level and opens the loading scene.
 */
#include "ui/TitleQuickStart.h"

#include "engine/core/register.h"
#include "engine/core/scene.h"
#include "engine/data/settings.h"
#include "engine/devices/input.h"
#include "game/GameManager.h"
#include "game/MySceneLoader.h"

REGISTER_COMPONENT(TitleQuickStart) { t.field("level", &TitleQuickStart::level); }

void TitleQuickStart::Update() {
    if (started_ || !eng::Input::GetButtonDown("Submit")) return;
    if (!eng::SceneManager::IsKnownScene(level)) {
        eng::Debug::LogWarning("TitleQuickStart: \"", level, "\" is not a known level");
        return;
    }
    // Set only after the name is accepted: an unknown level leaves "Submit" working, while a
    // second press during loading does nothing.
    started_ = true;
    if (GameManager* gm = GameManager::Instance.get()) gm->setCurrentLevelSelection(level);
    eng::PlayerPrefs::SetString("CurrentLevel", level);
    MySceneLoader::LoadLevel("loading");
}
