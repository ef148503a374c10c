#include "ui/ClickButtons.h"

#include "engine/core/register.h"
#include "engine/devices/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "game/GameManager.h"
#include "garage/UpgradeManager.h"
#include "ui/ButtonScriptCS.h"

REGISTER_COMPONENT(ClickButtons) {
    t.field("alwaysActive", &ClickButtons::alwaysActive);
    t.field("pausedOnly", &ClickButtons::pausedOnly);
    t.field("titleOnly", &ClickButtons::titleOnly);
    t.field("gameoverOnly", &ClickButtons::gameoverOnly);
    t.field("chaseOnly", &ClickButtons::chaseOnly);
    t.field("cam", &ClickButtons::cam);
}

void ClickButtons::Start() {
    if (!cam) cam = GetComponent<eng::Camera>();
}

bool ClickButtons::Accepting() const {
    if (alwaysActive) return true;
    GameManager* gm = GameManager::Instance.get();
    if (pausedOnly) return gm && gm->isPaused && !gm->unpausing;
    if (titleOnly) return gm && !gm->lukko;
    if (gameoverOnly) return gm && gm->isGameOver() && gm->isGameStarted();
    if (chaseOnly) return gm && gm->isGameStarted() && !gm->isGameOver() && !gm->getPauseStatus();
    return !gm || !gm->getPauseStatus();
}

void ClickButtons::RayClick(eng::Vector3 screen, int suunta) const {
    eng::Camera* c = cam.get();
    if (!c || !c->isActiveAndEnabled()) return;
    eng::Vector3 origin, dir;
    c->ScreenPointToRay(screen, origin, dir);
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin, dir, hit) || !hit.collider) return;
    eng::GameObject* target = hit.collider->gameObject();
    // While the pop-up is open only its own two buttons take a click or a tap.
    UpgradeManager* um = UpgradeManager::Instance.get();
    if (um && um->PopupPhase()) {
        ButtonScriptCS* button = target->GetComponent<ButtonScriptCS>();
        if (!button || !button->popupButton) return;
    }
    if (target->CompareTag("Button") || target->CompareTag("MouseButton")) target->SendMessage("Click", suunta);
}

void ClickButtons::Update() {
    if (!Accepting()) return;
    // A tap clicks as the left button does. The window system also sends a mouse click for
    // the same tap, so a frame with a tap takes no mouse click.
    for (const eng::Touch& t : eng::Input::touches())
        if (t.phase == eng::TouchPhase::Began) {
            RayClick({t.position.x, t.position.y, 0}, 1);
            return;
        }
    int suunta = eng::Input::GetMouseButtonDown(0) ? 1 : eng::Input::GetMouseButtonDown(1) ? -1 : 0;
    if (suunta != 0) RayClick(eng::Input::mousePosition(), suunta);
}
