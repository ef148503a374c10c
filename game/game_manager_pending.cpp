// Operations the round object calls whose rules belong to the option code. Each does the
// least that keeps a round playable until that code fills it in.
#include "game/GameManager.h"

// Will apply the player's stored options to the level.
void GameManager::PlayerPreferences() {}
