/*
 * Turns key, pad and click input into one of four button actions and leaves the scene at most
 * once. Update moves the focus index and passes Submit to the focused AgreementButton, whose Click
 * calls back into the panels. The panels then store the answer in PlayerPrefs and go out through
 * Onwards. Awake may already have gone that way, so Start resets clicked and focus but must not
 * touch leaving.
 */
#include "services/RatePanels.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"
#include "engine/devices/gamepad.h"
#include "engine/devices/input.h"
#include "engine/render/text_mesh.h"
#include "game/MySceneLoader.h"

REGISTER_COMPONENT(RatePanels) {
    t.field("storeLink", &RatePanels::storeLink);
    t.field("buttons", &RatePanels::buttons);
    t.op("AcceptAgreement", &RatePanels::AcceptAgreement);
    t.op("NotNow", &RatePanels::NotNow);
    t.op("RateApp", &RatePanels::RateApp);
    t.op("Goto", &RatePanels::Goto);
    t.op("Onwards", &RatePanels::Onwards);
}

REGISTER_COMPONENT(AgreementButton) {
    t.field("panels", &AgreementButton::panels);
    t.field("action", &AgreementButton::action);
    t.field("link", &AgreementButton::link);
    t.op("Click", &AgreementButton::Click);
}

namespace {
const eng::Color kFocused{1.0f, 0.4f, 0.0f, 1.0f};
const eng::Color kPlain{0.17f, 0.77f, 1.0f, 1.0f};

// A direction press this frame from the arrows, W/S/A/D, or any pad's D-pad.
int stepPressed() {
    using eng::KeyCode;
    // Forward is tested first, so it wins when opposite keys go down in the same frame.
    if (eng::Input::GetKeyDown(KeyCode::DownArrow) || eng::Input::GetKeyDown(KeyCode::RightArrow) ||
        eng::Input::GetKeyDown(KeyCode::S) || eng::Input::GetKeyDown(KeyCode::D))
        return 1;
    if (eng::Input::GetKeyDown(KeyCode::UpArrow) || eng::Input::GetKeyDown(KeyCode::LeftArrow) ||
        eng::Input::GetKeyDown(KeyCode::W) || eng::Input::GetKeyDown(KeyCode::A))
        return -1;
    // Pads count only when no key gave a step, and the lowest pad index with a press decides.
    for (int i = 0; i < eng::Gamepads::count(); ++i) {
        const eng::Gamepad* pad = eng::Gamepads::at(i);
        if (pad->pressed(eng::GamepadButton::DPadDown) || pad->pressed(eng::GamepadButton::DPadRight)) return 1;
        if (pad->pressed(eng::GamepadButton::DPadUp) || pad->pressed(eng::GamepadButton::DPadLeft)) return -1;
    }
    return 0;
}
}  // namespace

void RatePanels::Awake() {
    // A missing key reads as 0, so a first run stays on this scene.
    if (eng::PlayerPrefs::GetInt("AgreementDone", 0) > 0) Onwards();
}

void RatePanels::Start() {
    clicked = false;
    focus = 0;
    showFocus();
}

void RatePanels::Update() {
    if (leaving || buttons.empty()) return;
    if (int step = stepPressed()) moveFocus(step);
    // Runs after the move, so a step and Submit in one frame press the newly focused button.
    if (eng::Input::GetButtonDown("Submit"))
        if (AgreementButton* b = buttons[static_cast<size_t>(focus)].get()) b->Click(1);
}

void RatePanels::moveFocus(int step) {
    int n = static_cast<int>(buttons.size());
    // In C++ the remainder keeps the sign, hence the added n: with 4 buttons, focus 0 and step -1
    // give -1, then 3. An empty list would divide by zero; Update returns before that.
    focus = ((focus + step) % n + n) % n;
    showFocus();
}

void RatePanels::showFocus() {
    // Repaints the whole list, so the button that lost the focus goes back to plain.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (AgreementButton* b = buttons[i].get()) b->SetFocused(static_cast<int>(i) == focus);
}

void RatePanels::AcceptAgreement() {
    // A second press before the scene goes would load it again.
    if (leaving) return;
    eng::PlayerPrefs::SetInt("AgreementDone", 1);
    eng::PlayerPrefs::Save();
    Onwards();
}

void RatePanels::NotNow() {
    if (clicked) return;
    // NotNow and RateApp share this flag, so only the first of the two answers is stored.
    clicked = true;
    eng::PlayerPrefs::SetInt("BootCount", 0);
    Onwards();
}

void RatePanels::RateApp() {
    if (clicked) return;
    clicked = true;
    eng::PlayerPrefs::SetInt("BootCount", 999);
    // With an empty store link this only logs a warning, and the scene still moves on.
    Goto(storeLink);
    Onwards();
}

void RatePanels::Goto(std::string link) {
    if (link.empty()) {
        eng::Debug::LogWarning("RatePanels: a link button has no link");
        return;
    }
    // Sets neither flag, so a link can be opened again while the scene stays.
    eng::Application::OpenURL(link.c_str());
}

void RatePanels::Onwards() {
    if (leaving) return;
    leaving = true;
    MySceneLoader::LoadLevel("resolutionPreset");
}

void AgreementButton::Click(int) {
    RatePanels* p = panels.get();
    if (!p) return;
    switch (action) {
    case Action::Accept: p->AcceptAgreement(); break;
    case Action::RateNow: p->RateApp(); break;
    case Action::NotNow: p->NotNow(); break;
    case Action::Link: p->Goto(link); break;
    }
}

void AgreementButton::SetFocused(bool focused) {
    if (eng::TextMesh* text = GetComponent<eng::TextMesh>()) text->color = focused ? kFocused : kPlain;
}
