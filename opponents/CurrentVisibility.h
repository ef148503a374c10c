// Whether a camera sees the object's renderer, from the engine's visibility notices; with
// removeNotVisible set it switches the object off once it has been out of view for longer
// than removeAfter after having been seen. Police cars, stations and loose wreck parts carry
// one, and the drivers ask it before removing a car unseen.
#pragma once

#include "engine/core/gameobject.h"

class CurrentVisibility : public eng::Component {
public:
    bool firstTimeSeen = false;
    float secondsBeenNotVisible = 0;
    float removeAfter = 4;
    bool removeNotVisible = false;
    bool isVisible = false;
    float birthTime = 999;
    bool doDebug = false;

    void Reset();

    void OnEnable() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};
