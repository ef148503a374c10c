// Puts the focus on a panel's first button each time the panel shows, so the pause and
// result panels of one level each open on their own button.
#pragma once

#include "engine/core/gameobject.h"
#include "ui/ButtonScriptCS.h"

class PanelFocus : public eng::Component {
public:
    eng::Handle<ButtonScriptCS> first;

    void OnEnable() override;
};
