/*
 * Shows the question the garage supplies and turns a press into a purchase or a dismissal. The
 * lock follows the object's active state and not the two answers, so hiding the pop-up in some
 * other way releases it as well.
 */
#include "ui/Popup.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"

REGISTER_COMPONENT(Popup) {
    t.field("myText", &Popup::myText);
    t.op("Confirm", &Popup::Confirm);
    t.op("Cancel", &Popup::Cancel);
    t.op("Sender", &Popup::Sender);
}

void Popup::setText(const std::string& s) {
    if (myText) myText->text = s;
}

void Popup::OnEnable() {
    openedFrame_ = eng::Time::frameCount();
    setText({});
    if (UpgradeManager* um = UpgradeManager::Instance.get()) um->PopupPhase(true);
}

void Popup::OnDisable() {
    setText({});
    if (UpgradeManager* um = UpgradeManager::Instance.get()) um->PopupPhase(false);
}

void Popup::Update() {
    UpgradeManager* um = UpgradeManager::Instance.get();
    // Fetched anew each frame, so the question appears with the first Update after OnEnable has
    // blanked it.
    if (um) setText(um->getPurchaseText());
    GamepadManager* pads = GamepadManager::Instance.get();
    // The press that opened the pop-up must not also answer it.
    if (!pads || eng::Time::frameCount() == openedFrame_) return;
    if (pads->Confirm()) Confirm();
    else if (pads->Cancel()) Cancel();
}

void Popup::Confirm() {
    UpgradeManager* um = UpgradeManager::Instance.get();
    if (!um || !um->CreditOK()) return;
    um->ConfirmPurchase();
    // A completed purchase leaves by the same way as a refusal, which returns the focus and hides
    // the object.
    Cancel();
}

void Popup::Cancel() {
    if (eng::GameObject* opener = lastHotspot.get()) opener->SendMessage("MuteSelect");
    gameObject()->SetActive(false);
}
