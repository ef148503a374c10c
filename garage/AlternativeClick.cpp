/*
 * Turns bumper presses and arrow clicks into Browse calls on one garage row. Both paths do nothing
 * while the garage is locked.
 */
#include "garage/AlternativeClick.h"

#include "engine/core/register.h"
#include "garage/UpgradeButton.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"

REGISTER_COMPONENT(AlternativeClick) { t.field("upgradeButton", &AlternativeClick::upgradeButton); }
REGISTER_COMPONENT(AlternativeMouseClick) {
    t.field("upgradeButton", &AlternativeMouseClick::upgradeButton);
    t.field("direction", &AlternativeMouseClick::direction);
    t.op("Click", &AlternativeMouseClick::Click);
}

namespace {
bool locked() {
    // A missing garage object counts as locked, so no row is browsed before it exists.
    UpgradeManager* um = UpgradeManager::Instance.get();
    return !um || um->lukko;
}
}  // namespace

void AlternativeClick::Update() {
    GamepadManager* pads = GamepadManager::Instance.get();
    UpgradeButton* row = upgradeButton.get();
    if (!pads || !row || locked()) return;
    // Right is tested first and wins when both are pressed.
    if (pads->RightBumper()) row->Browse(1);
    else if (pads->LeftBumper()) row->Browse(-1);
}

void AlternativeMouseClick::Click(int suunta) {
    UpgradeButton* row = upgradeButton.get();
    if (!row || locked() || suunta == 0) return;
    // Only the sign of suunta counts: with direction -1, a suunta of 1 browses by -1.
    row->Browse(suunta > 0 ? direction : -direction);
}
