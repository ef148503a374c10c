// The turbo's key and hint in a round: the Turbo action (Shift, pad Action1) starts the
// turbo through the round object, which takes it only on a full meter; the hint object
// shows while the meter is full.
#pragma once

#include "engine/core/gameobject.h"

class TurboButton : public eng::Component {
public:
    eng::Handle<eng::GameObject> nappi;  // the hint shown while the meter is full
    bool buttonSetup = false;

    void Start() override;
    void Update() override;
};
