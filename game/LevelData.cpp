/*
 * Each time it is enabled, the component makes levelName the current level, both in a live
 * GameManager and in the saved setting that LevelLoader later reads, then fills its labels.
 */
#include "game/LevelData.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "game/GameManager.h"
#include "game/MyUtils.h"

REGISTER_COMPONENT(LevelData) {
    t.field("levelName", &LevelData::levelName);
    t.field("myTitle", &LevelData::myTitle);
    t.field("timeRecord", &LevelData::timeRecord);
    t.field("scoreRecord", &LevelData::scoreRecord);
}

void LevelData::OnEnable() {
    if (GameManager* gm = GameManager::Instance.get()) gm->setCurrentLevelSelection(levelName);
    eng::PlayerPrefs::SetString("CurrentLevel", levelName);
    eng::PlayerPrefs::Save();
    eng::Debug::Log("CurrentLevel set to: ", levelName);
    // Labels are optional, so an unset handle is skipped.
    if (myTitle) myTitle->text = MyUtils::ToUpper(levelName);
    if (timeRecord) timeRecord->text = "0";
    if (scoreRecord) scoreRecord->text = "0";
}
