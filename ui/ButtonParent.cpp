#include "ui/ButtonParent.h"

#include "engine/core/register.h"
#include "ui/ButtonScriptCS.h"

REGISTER_COMPONENT(ButtonParent) {
    t.field("defaultButton", &ButtonParent::defaultButton);
    t.field("myButtons", &ButtonParent::myButtons);
}

// The children switch on after their parent, so they are looked at by their own switch.
void ButtonParent::Awake() {
    std::vector<ButtonScriptCS*> found;
    gameObject()->GetComponentsInChildren(found, true);
    myButtons.clear();
    for (ButtonScriptCS* b : found)
        if (b->gameObject()->activeSelf()) myButtons.emplace_back(b);
}

void ButtonParent::OnEnable() {
    for (auto& b : myButtons)
        if (ButtonScriptCS* button = b.get()) button->UnSelect();
    if (eng::GameObject* d = defaultButton.get())
        if (ButtonScriptCS* b = d->GetComponent<ButtonScriptCS>()) b->MuteSelect();
}
