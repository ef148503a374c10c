// A menu panel that gives its default button the focus each time it is shown. The button's
// selection clears every other button's focus as well, so of two panels in one level (pause
// and result, whose buttons all wake with the level) each opens on its own button.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

class ButtonScriptCS;

class ButtonParent : public eng::Component {
public:
    eng::Handle<eng::GameObject> defaultButton;
    std::vector<eng::Handle<ButtonScriptCS>> myButtons;   // the active child buttons, found at start

    void Awake() override;
    void OnEnable() override;
};
