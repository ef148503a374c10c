/*
 * Polls the round state every frame and switches its object off at game over; the flag turns
 * further Remove calls into no-ops.
 */
#include "weapons/Remover.h"

#include "engine/core/register.h"
#include "game/GameManager.h"

void Remover::Start() { removed = false; }

void Remover::Update() {
    if (GameManager::Instance && GameManager::Instance->gameOver) Remove();
}

void Remover::Remove() {
    if (removed) return;
    removed = true;
    gameObject()->SetActive(false);
}

REGISTER_COMPONENT(Remover) {
    t.field("removed", &Remover::removed);
    t.op("Remove", &Remover::Remove);
}
