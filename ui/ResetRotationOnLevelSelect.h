// The map preview on the map choice: it turns slowly, snaps back to its starting pose when
// another map is chosen, and stands still a step back while the chosen level is starting.
#pragma once

#include "engine/core/gameobject.h"

class ResetRotationOnLevelSelect : public eng::Component {
public:
    eng::Quaternion initRot;
    int i = 0;
    int previousLevel = 0;
    bool zoomDone = false;

    static constexpr float kTurnDegreesPerSecond = 30;
    static constexpr float kStepBack = 0.1f;

    void Awake() override;
    void Update() override;
};
