// The small texts of the game-over and result panels, and the first panel's confirm button.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"

namespace eng {
class Collider;
class TextMesh;
}  // namespace eng

// "PRESS " and the current device's continue button.
class BustedTextCtrlDependant : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    std::string prefix = "PRESS ";
    void Start() override;
};

// Confirm (or a click) on the first game-over panel opens the result screen, once.
class ButtonBusted : public eng::Component {
public:
    bool clicked = false;
    eng::Handle<eng::Collider> myColl;
    void Start() override { clicked = false; }
    void Update() override;
    void Click();
};

class TextXPThisRound : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    void Start() override;
    void Update() override;
};

// "ESCAPED!" or "BUSTED!" on the result panel.
class WinResultTitle : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    void Start() override;
    void Update() override;
};

// The number of the robbery under way, cycling light blue, red and yellow.
class HeistGoalText : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    std::string cacheCol = "#F2093EFF";
    float nextFlicker = 0;
    float flickerRate = 0.075f;
    std::vector<std::string> m_Colors{"#2BC5FFFF", "#F2093EFF", "#E7FF00FF"};
    int i = 0;
    void Start() override;
    void Update() override;
};

class LBGuide : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    std::string prefix = "PRESS ";
    std::string suffix = " TO TOGGLE BETWEEN TOP SCORES";
    void Update() override;
};

class BankGuide : public eng::Component {
public:
    eng::Handle<eng::TextMesh> myText;
    std::string origText;
    void Start() override;
};
