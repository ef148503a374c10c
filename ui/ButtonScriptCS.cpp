/*
 * Runs a menu button from gaining focus to carrying out its command. Focus is the `active` flag:
 * Select takes it, UnSelect drops it, and MoveFocus passes it to a neighbour found by a ray cast.
 * Update plays the selection pop, applies the guards, eases the background and reads input. A
 * click goes through Click and ClickAction to runCommand, and `clicking` blocks another until
 * UnClick clears it after clickDelay.
 */
#include "ui/ButtonScriptCS.h"

#include <cmath>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/devices/input.h"
#include "engine/physics/queries.h"
#include "engine/render/screen.h"
#include "game/GameManager.h"
#include "game/LocalizationManager.h"
#include "game/MyUtils.h"
#include "garage/UpgradeManager.h"
#include "input/GamepadManager.h"
#include "presentation/SoundManager.h"
#include "ui/NaviManager.h"
#include "ui/Popup.h"

REGISTER_COMPONENT(ButtonScriptCS) {
    t.field("prefix", &ButtonScriptCS::prefix);
    t.field("suffix", &ButtonScriptCS::suffix);
    t.field("languageKey", &ButtonScriptCS::languageKey);
    t.field("buttonType", &ButtonScriptCS::buttonType);
    t.field("setListHeight", &ButtonScriptCS::setListHeight);
    t.field("playerID", &ButtonScriptCS::playerID);
    t.field("goDestination", &ButtonScriptCS::goDestination);
    t.field("horizontalList", &ButtonScriptCS::horizontalList);
    t.field("uppercase", &ButtonScriptCS::uppercase);
    t.field("active", &ButtonScriptCS::active);
    t.field("keyConfirmDisabled", &ButtonScriptCS::keyConfirmDisabled);
    t.field("moving", &ButtonScriptCS::moving);
    t.field("myText", &ButtonScriptCS::myText);
    t.field("myBg", &ButtonScriptCS::myBg);
    t.field("useBg", &ButtonScriptCS::useBg);
    t.field("transparentBg", &ButtonScriptCS::transparentBg);
    t.field("disableIfNotPaused", &ButtonScriptCS::disableIfNotPaused);
    t.field("disableIfNotPurchased", &ButtonScriptCS::disableIfNotPurchased);
    t.field("horizontalOnly", &ButtonScriptCS::horizontalOnly);
    t.field("verticalOnly", &ButtonScriptCS::verticalOnly);
    t.field("scaleText", &ButtonScriptCS::scaleText);
    t.field("availableInPhotoMode", &ButtonScriptCS::availableInPhotoMode);
    t.field("movementDisabled", &ButtonScriptCS::movementDisabled);
    t.field("silent", &ButtonScriptCS::silent);
    t.field("popupGO", &ButtonScriptCS::popupGO);
    t.field("myUpper", &ButtonScriptCS::myUpper);
    t.field("myLower", &ButtonScriptCS::myLower);
    t.op("Click", static_cast<void (ButtonScriptCS::*)(int)>(&ButtonScriptCS::Click));
    t.op("OverrideClick", &ButtonScriptCS::OverrideClick);
    t.op("ClickAction", &ButtonScriptCS::ClickAction);
    t.op("Select", &ButtonScriptCS::Select);
    t.op("MuteSelect", &ButtonScriptCS::MuteSelect);
    t.op("UnSelect", &ButtonScriptCS::UnSelect);
    t.op("DisableButton", &ButtonScriptCS::DisableButton);
    t.op("UpdateTexts", &ButtonScriptCS::UpdateTexts);
}

namespace {
constexpr float kPopSeconds = 0.08f;   // each way
float now() { return eng::Time::realtimeSinceStartup(); }
int sign(int v) { return (v > 0) - (v < 0); }
bool shopLocked() {
    UpgradeManager* um = UpgradeManager::Instance.get();
    return um && um->PopupPhase();
}
// With no UpgradeManager nothing counts as owned, so buttons that need a purchase stay blocked.
bool browsedItemOwned() {
    UpgradeManager* um = UpgradeManager::Instance.get();
    return um && um->isCurrentItemPurchased();
}
}  // namespace

void ButtonScriptCS::Awake() {
    // Comes before recordTextSize, which records nothing when scaleText is off; text then keeps
    // its size when selected.
    if (GameManager::Instance) scaleText = false;
    ignoreBg = !useBg;
    if (!myCol) myCol = GetComponent<eng::BoxCollider>();
    if (!myText) myText = GetComponent<eng::TextMesh>();
    // The colour arrays are indexed by state: 0 idle, 1 selected, 2 clicked. Text is white in all
    // three, so state shows in the background and the text size.
    fgColors[0] = fgColors[1] = fgColors[2] = eng::Color(1, 1, 1, 1);
    bgColors[0] = eng::Color(0.3f, 0.3f, 0.3f, 1);
    bgColors[1] = eng::Color(1, 0, 0, 1);
    bgColors[2] = eng::Color(1, 0.92156863f, 0.015686275f, 1);
    if (ignoreBg) {
        if (myBg) myBg->setEnabled(false);
    } else if (myBg) {
        setBgColor(bgColors[0]);
        if (transparentBg) myBg->setEnabled(false);
    }
    if (myText) {
        recordTextSize();
        myText->color = fgColors[0];
    }
    cacheArrowLeft = MyUtils::asciiLeft();
    cacheArrowRight = MyUtils::asciiRight();
    if (!myText) return;
    // A button marked active in its data takes focus at once and becomes the one NaviManager is
    // given as default.
    if (active) {
        Select();
        if (NaviManager* nm = NaviManager::Instance.get()) nm->RegisterDefaultButton(this);
    }
}

void ButtonScriptCS::Start() {
    if (GameManager* gm = GameManager::Instance.get()) gm->WaitForAnimations(false);
    if (!myText) return;
    myTranslation = LocalizationManager::Translate(languageKey);
    if (buttonType == ButtonType::SFXVolume || buttonType == ButtonType::MusicVolume) liveLabel();
    else setLabel(prefix + myTranslation + suffix);
    if (!ignoreBg) {
        if (!myBg) myBg = GetComponent<eng::Renderer>();
        if (myBg) {
            // The resting and selected background scales that easeBackground moves between; the
            // second is the first times `skaalaus`.
            alkuSkaalaus = myBg->transform()->localScale();
            loppuSkaalaus = alkuSkaalaus * skaalaus;
        }
    }
    // Selecting again, after Awake did so, lets MuteSelect use the selected scale that has only
    // just been worked out.
    if (active) MuteSelect();
    startupWork();
}

void ButtonScriptCS::OnEnable() {
    liveLabel();
    recordTextSize();
    // Checked at each enabling, as credit may have changed since the last one. When it doesn't
    // cover the price, or there is no UpgradeManager, the button loses its collider and its label.
    if (buttonType == ButtonType::ConfirmPurchase && myCol) {
        UpgradeManager* um = UpgradeManager::Instance.get();
        bool covered = um && um->CreditOK();
        myCol->setEnabled(covered);
        setLabel(covered ? prefix + myTranslation + suffix : std::string());
    }
}

void ButtonScriptCS::recordTextSize() {
    // Recorded only once: OnEnable calls this again, perhaps while the text is enlarged, and
    // taking that size as the original would make it grow with every showing.
    if (myText && scaleText && !origTextSizeSet) {
        origTextSize = myText->characterSize;
        origTextSizeSet = true;
    }
}

void ButtonScriptCS::setLabel(const std::string& text) {
    if (myText) myText->text = text;
}

void ButtonScriptCS::setBgColor(const eng::Color& c) {
    if (myBg)
        if (auto m = myBg->material()) m->SetColor("_Color", c);
}

void ButtonScriptCS::setBgShown(bool shown) {
    if (myBg) myBg->setEnabled(shown);
}

void ButtonScriptCS::showSelected() {
    if (myText) {
        myText->color = fgColors[1];
        if (origTextSizeSet) myText->characterSize = highlightTextPercent * origTextSize;
    }
    if (!ignoreBg) {
        setBgShown(true);
        setBgColor(bgColors[1]);
    }
}

void ButtonScriptCS::Select() {
    // The base scale is read only when no pop is running. A second Select in the middle of a pop
    // would otherwise take the enlarged scale as the base and leave the button bigger for good.
    if (popStart_ < 0) popBase_ = transform()->localScale();
    popStart_ = now();
    selectionTime = now();
    active = false;
    // Buttons with a playerID of 1 or more skip this, so each player can keep a focus without
    // clearing the others'.
    if (playerID <= 0) {
        GameManager* gm = GameManager::Instance.get();
        if (eng::GameObject* fx = eng::GameObject::Find("Camera_FX"))
            if (!gm || !gm->getPauseStatus()) fx->SendMessage("Snadi");
        if (NaviManager* nm = NaviManager::Instance.get()) nm->UnSelectAll();
    }
    // Has to follow UnSelectAll, which would otherwise clear the focus just taken.
    takeFocus();
}

void ButtonScriptCS::MuteSelect() {
    // Puts the background at its selected size straight away instead of letting Update ease it
    // there.
    if (!ignoreBg && myBg) myBg->transform()->setLocalScale(loppuSkaalaus);
    Select();
}

// Takes focus without the pop and without clearing other buttons, so the caller must unselect the
// previous one.
void ButtonScriptCS::ManualMove() {
    selectionTime = now();
    takeFocus();
}

void ButtonScriptCS::takeFocus() {
    // Counts the direction that brought focus here as still held, so Update doesn't move on until
    // it is released.
    moving = true;
    active = true;
    showSelected();
    // Brings the menu camera to this button's height, which scrolls a long list.
    if (setListHeight)
        if (NaviManager* nm = NaviManager::Instance.get()) nm->setMenuCameraY(transform()->position().y);
}

void ButtonScriptCS::UnSelect() {
    active = false;
    moving = false;
    if (myText) {
        myText->color = fgColors[0];
        if (origTextSizeSet) myText->characterSize = origTextSize;
    }
    if (!ignoreBg) {
        setBgColor(bgColors[0]);
        setBgShown(false);
    }
}

void ButtonScriptCS::DisableButton() {
    // Without its collider the button can't be hit by MoveFocus's ray, and without the "Button"
    // tag it would be refused anyway.
    if (myCol) myCol->setEnabled(false);
    gameObject()->setTag("Untagged");
    if (myText) myText->color = eng::Color(0, 0, 0, 1);
}

void ButtonScriptCS::UpdateTexts() { liveLabel(); }
void ButtonScriptCS::SetUpperButton(ButtonScriptCS* b) { myUpper = b; }
void ButtonScriptCS::SetLowerButton(ButtonScriptCS* b) { myLower = b; }

std::string ButtonScriptCS::ToTitleCase(const std::string& text) {
    if (text.empty()) return {};
    std::string out = text;
    // Only the first character changes: "grand tour" becomes "Grand tour". The cast matters
    // because toupper is undefined for negative char values.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// True while the button must ignore input. Without a GameManager, a button with disableIfNotPaused
// stays blocked, since nothing can say the game is paused.
bool ButtonScriptCS::guardsHold() const {
    GameManager* gm = GameManager::Instance.get();
    if (shopLocked() && !popupButton) return true;
    if (gm && gm->photoModeOn && !availableInPhotoMode) return true;
    if (disableIfNotPurchased && !browsedItemOwned()) return true;
    if (disableIfNotPaused && !(gm && gm->isPaused)) return true;
    return gm && gm->unpausing;
}

// The selection pop: up to `skaalaus` and back, 0.08 s each way, in real time.
void ButtonScriptCS::popFrame() {
    // A negative popStart_ means no pop is running; Select relies on the same mark.
    if (popStart_ < 0) return;
    float t = (now() - popStart_) / kPopSeconds;
    if (t >= 2) {
        // Writes the exact base scale back, so no remainder of the last frame's enlargement stays.
        transform()->setLocalScale(popBase_);
        popStart_ = -1;
        return;
    }
    // Up for t from 0 to 1, down from 1 to 2. If `skaalaus` were 1.2, then 0.04 s gives t = 0.5
    // and k = 1.1, and 0.12 s gives t = 1.5 and 1.1 again.
    float k = 1 + (skaalaus - 1) * (t < 1 ? t : 2 - t);
    transform()->setLocalScale(popBase_ * k);
}

void ButtonScriptCS::easeBackground(eng::Vector3 target, float rate) {
    if (ignoreBg || !myBg) return;
    eng::Transform* bg = myBg->transform();
    eng::Vector3 s = bg->localScale();
    // Only x is compared, and within the threshold the scale snaps to the target, as Lerp alone
    // would keep creeping towards it. The clamp stops a long frame from overshooting: 0.2 s at
    // rate 10 gives 2, cut to 1.
    if (std::fabs(target.x - s.x) > scalingTreshold)
        bg->setLocalScale(eng::Vector3::Lerp(s, target, std::clamp(eng::Time::deltaTime() * rate, 0.0f, 1.0f)));
    else
        bg->setLocalScale(target);
}

void ButtonScriptCS::Update() {
    popFrame();
    GameManager* gm = GameManager::Instance.get();
    GamepadManager* pads = GamepadManager::Instance.get();
    // Without all three managers only the pop above runs; the button neither eases nor reads
    // input.
    if (!gm || !pads || !UpgradeManager::Instance) return;
    if (pads->LeftBumper() && pads->RightBumper())
        if (NaviManager* nm = NaviManager::Instance.get()) nm->SelectDefaultButton();
    if (playerID >= 1) {
        int devices = pads->getDeviceCount();
        // Blanks the label of a player who has no device: player 2 needs at least 3 devices, so 2
        // blank it. A count of exactly 1 is exempt and keeps the label.
        if (devices != 1 && devices < playerID + 1) setLabel({});
    }
    // Returns before UnClick, so a click begun before a guard took hold stays open until the guard
    // lifts.
    if (guardsHold()) return;
    liveLabel();
    // Stands before the test of `active`, so a button that lost focus during its click is still
    // released.
    if (clicking && now() >= clickEndTime) UnClick();
    if (!active) {
        easeBackground(alkuSkaalaus, 8);
        return;
    }
    easeBackground(loppuSkaalaus, 10);
    if (playerID <= 0) Ctrl();
    if (horizontalList) {
        // In a horizontal list left and right change the value through Click(1) and Click(-1), so
        // they must not move the focus too.
        verticalOnly = true;
        if (playerID <= 0) {
            if (pads->MenuRight() || pads->RightBumper()) Click(1);
            else if (pads->MenuLeft() || pads->LeftBumper()) Click(-1);
        } else {
            if (pads->MenuRight(playerID) || pads->RightBumper(playerID)) Click(1);
            else if (pads->MenuLeft(playerID) || pads->LeftBumper(playerID)) Click(-1);
        }
    }
    if (std::abs(horiz) < moveTreshold && std::abs(verti) < moveTreshold) {
        // The direction is back at rest, which allows the next move. Confirm is read only in this
        // state, so a press while a direction is held does nothing.
        moving = false;
        if (!keyConfirmDisabled) {
            bool confirm = playerID <= 0 ? (eng::Input::GetButtonDown("Submit") || pads->Action1())
                                         : pads->Action1(playerID);
            if (confirm) Click();
        }
        return;
    }
    // One move for each press: a held direction doesn't run on through the menu.
    if (moving) return;
    if (horizontalOnly) verti = 0;
    if (verticalOnly) {
        horiz = 0;
    } else if (horiz != 0) {
        // Horizontal input takes any vertical part along, so a diagonal press casts a diagonal
        // ray.
        MoveFocus({static_cast<float>(horiz), static_cast<float>(verti), 0});
        return;
    }
    if (verti != 0) MoveFocus({0, static_cast<float>(verti), 0});
}

void ButtonScriptCS::Ctrl() {
    GamepadManager* pads = GamepadManager::Instance.get();
    if (movementDisabled || !pads) return;
    // Left and right are not read for buttons that move only up and down; `horiz` keeps its value
    // there, and Update sets it to 0.
    if (!horizontalList && !verticalOnly) horiz = pads->MenuLeft() ? -1 : pads->MenuRight() ? 1 : 0;
    verti = 0;
    // The wheel wins over the pad's up and down in the same frame.
    float wheel = eng::Input::mouseScrollDelta().y;
    if (wheel > 0) verti = 1;
    else if (wheel < 0) verti = -1;
    else if (pads->MenuUp()) verti = 1;
    else if (pads->MenuDown()) verti = -1;
}

void ButtonScriptCS::MoveFocus(eng::Vector3 localDirection) {
    if (!active) return;
    // The direction is in the button's own axes, so the layout also works when the menu is turned
    // in space.
    eng::Vector3 dir = transform()->TransformDirection(localDirection);
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(transform()->position(), dir, hit)) return;
    eng::GameObject* other = hit.collider ? hit.collider->gameObject() : nullptr;
    // Only the first collider on the ray counts. Anything there without the "Button" tag stops the
    // move, even if a button lies behind it.
    if (!other || other == gameObject() || !other->CompareTag("Button")) return;
    ButtonScriptCS* next = other->GetComponent<ButtonScriptCS>();
    if (!next) return;
    moving = true;
    // Dropped here because Select clears the other buttons only when playerID is 0 or less; a
    // numbered player would otherwise hold two focused buttons.
    UnSelect();
    if (SoundManager* sm = SoundManager::Instance.get()) sm->MenuSelection();
    next->Select();
}

void ButtonScriptCS::Click(int suunta) {
    GameManager* gm = GameManager::Instance.get();
    // For 0.05 s after selection clicks are ignored, so the press that brought focus here doesn't
    // also activate the button.
    if (now() < selectionTime + 0.05f) return;
    // These tests repeat guardsHold because Click is also registered as an operation and so can be
    // called without going through Update.
    if (shopLocked() && !popupButton) return;
    if (gm && gm->isTimeDelayLocked()) return;
    if (gm && gm->photoModeOn && !availableInPhotoMode) return;
    if (disableIfNotPaused && !(gm && gm->isPaused)) return;
    if (disableIfNotPurchased && !browsedItemOwned()) return;
    if (gm && gm->unpausing) return;
    if (clicking) return;
    clicking = true;
    if (!silent)
        if (SoundManager* sm = SoundManager::Instance.get()) sm->MenuActivate();
    // Select paints the selected colours, so the clicked colours have to be set after it.
    Select();
    if (!ignoreBg) setBgColor(bgColors[2]);
    if (myText) myText->color = fgColors[2];
    clickEndTime = now() + clickDelay;
    // Only the direction is passed on: 5 becomes 1 and -3 becomes -1.
    ClickAction(sign(suunta));
}

void ButtonScriptCS::Click() {
    if (shopLocked() && !popupButton) return;
    Click(1);
}

// Activates the button without the wait after selection, the time-delay lock or the photo mode
// test, and leaves focus and colours as they are.
void ButtonScriptCS::OverrideClick(int suunta) {
    GameManager* gm = GameManager::Instance.get();
    if (shopLocked() && !popupButton) return;
    if (disableIfNotPaused && !(gm && gm->isPaused)) return;
    if (disableIfNotPurchased && !browsedItemOwned()) return;
    if ((gm && gm->unpausing) || clicking) return;
    clicking = true;
    if (!silent)
        if (SoundManager* sm = SoundManager::Instance.get()) sm->MenuActivate();
    clickEndTime = now() + clickDelay;
    ClickAction(sign(suunta));
}

void ButtonScriptCS::ClickAction(int suunta) {
    // A command that leads back to this same button's ClickAction returns here instead of running
    // itself again.
    if (clickingAction) return;
    clickingAction = true;
    eng::Cursor::SetCursor(nullptr, {});
    runCommand(sign(suunta));
    clickingAction = false;
}

void ButtonScriptCS::UnClick() {
    if (clicking) clicking = false;
    // Goes back to the selected colours, not the idle ones; UnSelect sets those.
    if (!ignoreBg) setBgColor(bgColors[1]);
    if (myText) myText->color = fgColors[1];
}

void ButtonScriptCS::ShowPopup(bool status) {
    if (status) {
        if (SoundManager* sm = SoundManager::Instance.get()) sm->MenuQuestion();
        // Prepared before the popup is switched on, because a ConfirmPurchase button asks
        // UpgradeManager about credit in its OnEnable.
        if (UpgradeManager* um = UpgradeManager::Instance.get()) um->PrepareCarPurchase(um->getCVIndex());
    }
    eng::GameObject* popup = popupGO.get();
    if (!popup) return;
    popup->SetActive(status);
    // Tells the popup which button opened it, on opening only.
    if (status)
        if (Popup* p = popup->GetComponent<Popup>()) p->Sender(gameObject());
}

// Passes the answer to the popup's own Confirm or Cancel; with no popup object or no Popup
// component on it, nothing happens.
void ButtonScriptCS::PopupConfirm(bool status) {
    eng::GameObject* popup = popupGO.get();
    Popup* p = popup ? popup->GetComponent<Popup>() : nullptr;
    if (!p) return;
    if (status) p->Confirm();
    else p->Cancel();
}
