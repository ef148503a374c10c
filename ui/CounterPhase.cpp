/*
 * Hides the listed objects at the start and shows them once NaviManager reports no counter
 * animation, with allDone keeping that to a single call.
 */
#include "ui/CounterPhase.h"

#include "engine/core/register.h"
#include "game/GameManager.h"
#include "ui/NaviManager.h"

REGISTER_COMPONENT(CounterPhase) {
    t.field("hidden", &CounterPhase::hidden);
    t.field("allDone", &CounterPhase::allDone);
    t.op("Visibility", &CounterPhase::Visibility);
}

void CounterPhase::Start() {
    allDone = false;
    Visibility(false);
}

void CounterPhase::Update() {
    const GameManager* gm = GameManager::Instance.get();
    const bool used = gm && gm->extraLifeUsed;
    // Only the change from unused to used clears allDone; testing the flag alone would clear it
    // every frame after a continue.
    if (used && !extraLifeWasUsed) allDone = false;
    extraLifeWasUsed = used;
    const NaviManager* navi = NaviManager::Instance.get();
    if (allDone || (navi && navi->getCounterAnimationStatus())) return;
    Visibility(true);
    allDone = true;
}

void CounterPhase::Visibility(bool status) {
    for (auto& h : hidden)
        if (eng::GameObject* o = h.get()) o->SetActive(status);
}
