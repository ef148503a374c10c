// The buttons of the pause and result panels until the menus' own buttons take them over:
// up and down pick a button, confirm presses it, and a pointer's "Click" presses it
// directly. A button's action is a message to the menu manager ("Pause", "Retry", "Quit",
// "CameraAngle").
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"

class RoundButton : public eng::Component {
public:
    std::string action;
    int argument = 0;
    void Click();
};

class RoundMenu : public eng::Component {
public:
    std::vector<eng::Handle<RoundButton>> buttons;
    int selected = 0;
    eng::Color normalColor{1, 1, 1, 1};
    eng::Color selectedColor{0.9058824f, 1, 0, 1};  // the palette's yellow
    // On the result panel the first confirm only stops the counter.
    bool endsCounter = false;

    void OnEnable() override;
    void Update() override;

private:
    int enabledFrame_ = -1;
    void highlight();
};
