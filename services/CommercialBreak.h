// The one component of "commercialBreak": shows the interstitial, then goes back to the
// scene stored under "commercialEnd".
#pragma once

#include <string>

#include "engine/core/gameobject.h"

class CommercialBreak : public eng::Component {
public:
    float preDelay = 0.5f;
    float delay = 2;
    float continueTime = 3;
    bool adStarted = false;
    bool returned = false;
    bool lastFocusStatus = false;
    std::string paluuMappi = "?";

    void Mainos();
    void Paluu();

    void Start() override;
    void Update() override;
    void OnDisable() override { CancelInvoke("Mainos"); }
    void OnApplicationFocus(bool hasFocus) override;
};
