/*
 * Shows or hides one renderer, or a whole object, by state read from the game manager or the
 * timer. UISurvivalMode decides once in Start; the other switches ask again on each Update and go
 * through one shared helper, which skips a missing renderer.
 */
#include "ui/RoundSwitches.h"

#include "engine/core/register.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "game/MyTimer.h"

using namespace eng;

REGISTER_COMPONENT(UISurvivalMode) { t.field("visible", &UISurvivalMode::visible); }
REGISTER_COMPONENT(ChaseUI) { t.field("myRend", &ChaseUI::myRend); }
REGISTER_COMPONENT(DelayShow) { t.field("rendi", &DelayShow::rendi); }
REGISTER_COMPONENT(Hider) {
    t.field("rendi", &Hider::rendi);
    t.field("isDone", &Hider::isDone);
}
REGISTER_COMPONENT(HideWhilePaused) { t.field("rendi", &HideWhilePaused::rendi); }

namespace {
void showRenderer(const Handle<Renderer>& r, bool on) {
    // Writes only on a change, so calling this per frame costs a comparison.
    if (Renderer* rr = r.get(); rr && rr->enabled() != on) rr->setEnabled(on);
}
}  // namespace

void UISurvivalMode::Start() {
    // On a level that is no test level, visible = false gives false == false, and the object stays
    // active.
    if (const GameManager* gm = GameManager::Instance.get()) gameObject()->SetActive(visible == gm->isTestLevel());
}

void ChaseUI::Start() {
    if (!myRend) myRend = GetComponent<Renderer>();
}

void ChaseUI::Update() {
    if (const GameManager* gm = GameManager::Instance.get()) showRenderer(myRend, gm->playerCarPopulated && !gm->isPaused);
}

void DelayShow::Update() {
    const MyTimer* timer = MyTimer::Instance.get();
    showRenderer(rendi, timer && timer->myTime > 0);
}

void Hider::Update() {
    const GameManager* gm = GameManager::Instance.get();
    if (isDone || !rendi || !gm) return;
    showRenderer(rendi, gm->cops);
    // Latches on the first frame with cops set, so a later false cannot hide the renderer again.
    isDone = gm->cops;
}

void HideWhilePaused::Update() {
    if (const GameManager* gm = GameManager::Instance.get()) showRenderer(rendi, !gm->getPauseStatus());
}
