// Scene changes without a menu button: `EscapeGoTo` leaves a menu scene on the back key (and
// optionally the pad's start button), to a fixed scene or back where the player came from;
// `GoTo` loads a scene a fixed time after its own scene starts.
#pragma once

#include <string>

#include "engine/core/gameobject.h"

class EscapeGoTo : public eng::Component {
public:
    std::string whereTo = "title";
    float delay = 0;
    bool deactivated = true;
    bool goBack = false;
    bool startButtonAlso = false;

    void Activate() { deactivated = false; }
    void Go();

    void Awake() override;
    void Update() override;

private:
    int lockedFrame_ = -100;   // the last frame the shop lock was seen on
};

class GoTo : public eng::Component {
public:
    std::string whereTo = "title";
    float delay = 0;

    void Start() override;

private:
    eng::Routine jump();
};
