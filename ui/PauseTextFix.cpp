/*
 * Has the listed buttons redo their own texts and passes over handles that are empty.
 */
#include "ui/PauseTextFix.h"

#include "engine/core/register.h"
#include "ui/ButtonScriptCS.h"

REGISTER_COMPONENT(PauseTextFix) { t.field("myButtons", &PauseTextFix::myButtons); }

void PauseTextFix::OnEnable() {
    for (auto& b : myButtons)
        if (ButtonScriptCS* button = b.get()) button->UpdateTexts();
}
