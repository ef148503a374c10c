#include "game/FirstBootSettings.h"

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/render/screen.h"
#include "game/MyDebug.h"

using eng::PlayerPrefs;

REGISTER_COMPONENT(FirstBootSettings) {}

void FirstBootSettings::Start() { Apply(); }

void FirstBootSettings::Apply() {
    if (!PlayerPrefs::HasKey("Language")) PlayerPrefs::SetInt("Language", 0);
    if (!PlayerPrefs::HasKey("CompassToggle")) PlayerPrefs::SetInt("CompassToggle", 1);
    for (const char* owned : {"DESERT", "SEDAN", "VAN"}) PlayerPrefs::SetInt(owned, 1);
    // Written only when missing: writing them at every start would undo the player's own
    // choices in the options each time the game starts.
    // The tape glitch between scenes is the game's own look and on by default, as the
    // transition itself has it; the other effects start off.
    for (std::string_view flag : kVideoFlags)
        if (!PlayerPrefs::HasKey(flag)) PlayerPrefs::SetInt(flag, flag == "VideoFX" ? 1 : 0);
    PlayerPrefs::SetInt("previousTrophyLevel", 1);
    const int levels = static_cast<int>(eng::QualitySettings::names().size());
    const int quality = PlayerPrefs::GetInt("SetQuality", -1);
    if (quality < 0 || quality >= levels) PlayerPrefs::SetInt("SetQuality", 1);
    eng::QualitySettings::SetQualityLevel(PlayerPrefs::GetInt("SetQuality"), true);
    if (!PlayerPrefs::HasKey("CurrentLevel")) {
        MyDebug::Log("Reset to default level");
        PlayerPrefs::SetString("CurrentLevel", "desert");
        PlayerPrefs::SetInt("SelectedLevel", 1);
    }
    PlayerPrefs::Save();
}
