/*
 * Clears the menu's selection before it moves to the panel's button, since the reverse order would
 * undo the move.
 */
#include "ui/PanelFocus.h"

#include "engine/core/register.h"
#include "ui/NaviManager.h"

REGISTER_COMPONENT(PanelFocus) { t.field("first", &PanelFocus::first); }

void PanelFocus::OnEnable() {
    ButtonScriptCS* button = first.get();
    if (!button) return;
    if (NaviManager* nm = NaviManager::Instance.get()) nm->UnSelectAll();
    button->ManualMove();
}
