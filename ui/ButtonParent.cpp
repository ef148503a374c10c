#include "ui/ButtonParent.h"

#include "engine/core/register.h"
#include "ui/ButtonScriptCS.h"

REGISTER_COMPONENT(ButtonParent) {
    t.field("defaultButton", &ButtonParent::defaultButton);
    t.field("myButtons", &ButtonParent::myButtons);
}

void ButtonParent::Awake() {
    std::vector<ButtonScriptCS*> found;
    gameObject()->GetComponentsInChildren(found);
    myButtons.assign(found.begin(), found.end());
}

void ButtonParent::OnEnable() {
    for (auto& b : myButtons)
        if (ButtonScriptCS* button = b.get()) button->UnSelect();
    if (eng::GameObject* d = defaultButton.get()) d->SendMessage("MuteSelect");
}
