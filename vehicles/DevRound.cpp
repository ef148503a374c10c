/*
 * Hands each frame to the round's developer keys and adds the police alert; without a round it
 * does nothing.
 */
#include "vehicles/DevRound.h"

#include "engine/core/register.h"
#include "engine/devices/input.h"
#include "game/GameManager.h"

using namespace eng;

REGISTER_COMPONENT(DevRound) {}

void DevRound::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    gm->DeveloperCheat();
    if (Input::GetKeyDown(KeyCode::Alpha0)) gm->AlertCops();
}
