/*
 * Lets a pad walk through a panel's text buttons and press the selected one. The menu moves an
 * index and paints it, and a confirmed button passes its command, held as text, to the menu
 * manager, where the operation registered under that name answers.
 */
#include "ui/RoundMenu.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/render/text_mesh.h"
#include "game/GameManager.h"
#include "input/GamepadManager.h"
#include "ui/NaviManager.h"

using namespace eng;

REGISTER_COMPONENT(RoundButton) {
    t.field("action", &RoundButton::action);
    t.field("argument", &RoundButton::argument);
    t.op("Click", &RoundButton::Click);
}
REGISTER_COMPONENT(RoundMenu) {
    t.field("buttons", &RoundMenu::buttons);
    t.field("selected", &RoundMenu::selected);
    t.field("normalColor", &RoundMenu::normalColor);
    t.field("selectedColor", &RoundMenu::selectedColor);
    t.field("endsCounter", &RoundMenu::endsCounter);
}

void RoundButton::Click() {
    // Photo mode is the round object's, as the menu button's photo command does it.
    if (action == "PhotoMode") {
        eng::PlayerPrefs::DeleteKey("PhotoModePause");
        if (GameManager* gm = GameManager::Instance.get()) gm->EnterPhotoMode();
        return;
    }
    NaviManager* navi = NaviManager::Instance.get();
    if (!navi || action.empty()) return;
    // Called directly because it needs the button's argument; the other commands are sent by name
    // without a value.
    if (action == "CameraAngle") navi->CameraAngle(argument);
    else navi->gameObject()->SendMessage(Name(action), {}, true);
}

void RoundMenu::OnEnable() {
    // The key that opened the panel must not also press its first button.
    enabledFrame_ = Time::frameCount();
    selected = 0;
    highlight();
}

void RoundMenu::Update() {
    const GamepadManager* pad = GamepadManager::Instance.get();
    if (!pad || buttons.empty() || Time::frameCount() == enabledFrame_) return;
    NaviManager* navi = NaviManager::Instance.get();
    // Confirm goes to Retry here, which during the counter animation only ends it. The return
    // keeps the same press from reaching the selected button.
    if (endsCounter && navi && navi->getCounterAnimationStatus()) {
        if (pad->Confirm()) navi->Retry();
        return;
    }
    const int n = static_cast<int>(buttons.size());
    // Adding n keeps the step back from going below zero: with three buttons, up from 0 gives (0 +
    // 3 - 1) % 3 = 2, and down from 2 gives 0.
    if (pad->UpToggle() || pad->LeftToggle()) selected = (selected + n - 1) % n;
    if (pad->DownToggle() || pad->RightToggle()) selected = (selected + 1) % n;
    highlight();
    if (pad->Confirm())
        if (RoundButton* b = buttons[static_cast<size_t>(selected)].get()) b->Click();
}

void RoundMenu::highlight() {
    // Update relies on this check when it uses the index right after highlighting, since the field
    // can also be set from outside.
    if (selected < 0 || selected >= static_cast<int>(buttons.size())) selected = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        RoundButton* b = buttons[i].get();
        // An empty entry is not painted but keeps its place in the order, and Confirm does nothing
        // on it.
        TextMesh* text = b ? b->GetComponentInChildren<TextMesh>() : nullptr;
        const Color c = static_cast<int>(i) == selected ? selectedColor : normalColor;
        if (text && text->color != c) text->color = c;
    }
}
