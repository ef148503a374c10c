/*
 * Everything runs from Awake: the sound reset comes first and is skipped without a manager, then
 * DelayLoad follows in the same call.
 */
#include "game/BlankLoader.h"

#include "engine/core/register.h"
#include "game/MySceneLoader.h"
#include "presentation/SoundManager.h"

REGISTER_COMPONENT(BlankLoader) {
    t.op("DelayLoad", &BlankLoader::DelayLoad);
}

void BlankLoader::Awake() {
    if (SoundManager::Instance) SoundManager::Instance->Reset();
    DelayLoad();
}

void BlankLoader::DelayLoad() { MySceneLoader::LoadLevelDirectly(MySceneLoader::StoredScene("NextLevel", "title")); }
