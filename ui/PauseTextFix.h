// Refreshes the option labels of a panel's buttons each time the panel is shown, so they
// show the current values at once.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

class ButtonScriptCS;

class PauseTextFix : public eng::Component {
public:
    std::vector<eng::Handle<ButtonScriptCS>> myButtons;

    void OnEnable() override;
};
