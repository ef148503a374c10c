/*
 * Switches its object off at Start when the round object reports the first run done.
 */
#include "game/FirstRunOnly.h"

#include "engine/core/register.h"
#include "game/GameManager.h"

REGISTER_COMPONENT(FirstRunOnly) {}

void FirstRunOnly::Start() {
    if (const GameManager* gm = GameManager::Instance.get(); gm && gm->isFirstRunDone()) gameObject()->SetActive(false);
}
