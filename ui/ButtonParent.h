// A menu panel that gives its default button the focus each time it is shown.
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
