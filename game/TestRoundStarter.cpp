/*
 * Calls GameStart once, or does nothing when there is no GameManager.
 */
#include "game/TestRoundStarter.h"

#include "engine/core/register.h"
#include "game/GameManager.h"

REGISTER_COMPONENT(TestRoundStarter) {}

void TestRoundStarter::Start() {
    if (GameManager* gm = GameManager::Instance.get()) gm->GameStart();
}
