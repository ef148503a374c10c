// The player's stored options applied at every round start.
#include "engine/data/settings.h"
#include "engine/render/screen.h"
#include "game/GameManager.h"
#include "ui/NaviManager.h"

using eng::PlayerPrefs;

void GameManager::PlayerPreferences() {
    // Missing (a level started without the first start's defaults) reads as that default, on.
    Compass(PlayerPrefs::GetInt("CompassToggle", 1) == 1);
    setCompassDir(currentCompass ? 1 : currentCompassDir);
    if (NaviManager* navi = NaviManager::Instance.get()) navi->CameraAngle(0);
    if (!PlayerPrefs::HasKey("maxCameraDistance")) PlayerPrefs::SetFloat("maxCameraDistance", 56);
    playerCarPopulated = false;
    // A round accepts only the two lighter levels; anything else (or nothing stored) is the
    // top level. The first start's rule, which defaults to 1, is the other way round on purpose.
    const int top = static_cast<int>(eng::QualitySettings::names().size()) - 1;
    const int quality = PlayerPrefs::GetInt("SetQuality", -1);
    if (quality < 0 || quality > 1) PlayerPrefs::SetInt("SetQuality", top);
    eng::QualitySettings::SetQualityLevel(PlayerPrefs::GetInt("SetQuality"), true);
}
