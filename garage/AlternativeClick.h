// Pointer and pad adapters that browse one garage row from elsewhere on the screen: the pad's
// bumpers and triggers, or a click or tap on an arrow sign beside the row.
#pragma once

#include "engine/core/gameobject.h"

class UpgradeButton;

// The pad's right bumper or trigger browses forward, the left one back, whichever row has
// the focus.
class AlternativeClick : public eng::Component {
public:
    eng::Handle<UpgradeButton> upgradeButton;
    void Update() override;
};

// On an arrow tagged "MouseButton" with a collider: a left click or a tap browses by
// `direction`, a right click the other way.
class AlternativeMouseClick : public eng::Component {
public:
    eng::Handle<UpgradeButton> upgradeButton;
    int direction = 1;
    void Click(int suunta);
};
