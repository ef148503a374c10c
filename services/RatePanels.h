// The app's first scene: our user agreement with its ACCEPT button and a terms link, and the
// store-rating prompt (RATE NOW, NOT NOW). Every way out goes on to "resolutionPreset". Once
// the agreement has been accepted the scene passes straight on.
//
// This scene comes before "preload", so none of the game's managers exist yet: the buttons
// take the keyboard, the pads, the mouse and touch themselves (AgreementButton) instead of
// going through the menus' button and its managers.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"

class AgreementButton;

class RatePanels : public eng::Component {
public:
    // ---- Scene data ----
    // The store page the rating button opens; the game's configured store link.
    std::string storeLink;
    // The buttons in focus order; the first one has the focus at start.
    std::vector<eng::Handle<AgreementButton>> buttons;

    // ---- Kept at run time ----
    bool clicked = false;    // a rating button has been pressed
    bool leaving = false;    // the scene change has been asked for
    int focus = 0;

    void AcceptAgreement();
    void NotNow();
    void RateApp();
    void Goto(std::string link);
    void Onwards();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void moveFocus(int step);
    void showFocus();
};

// One button of the first scene: a 3D text tagged "MouseButton" with a box collider; a click
// or tap on it (ClickButtons), or Enter / a pad's first face button while it has the focus,
// calls its action on the panels.
class AgreementButton : public eng::Component {
public:
    enum class Action : int { Accept = 0, RateNow = 1, NotNow = 2, Link = 3 };

    eng::Handle<RatePanels> panels;
    Action action = Action::Accept;
    std::string link;    // for Link

    void Click(int suunta);
    void SetFocused(bool focused);
};
