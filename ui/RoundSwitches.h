// Switches that show or hide one renderer or object of the in-round interface by a
// condition of the round.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Renderer;
}

// Active exactly when `visible` equals whether the level is a test level.
class UISurvivalMode : public eng::Component {
public:
    bool visible = false;
    void Start() override;
};

// Shown while a crew is on board and the game runs.
class ChaseUI : public eng::Component {
public:
    eng::Handle<eng::Renderer> myRend;
    void Start() override;
    void Update() override;
};

// Shown while the key remapping's rejection countdown runs.
class DelayShow : public eng::Component {
public:
    eng::Handle<eng::Renderer> rendi;
    void Update() override;
};

// Hidden until the first police alert, then shown for good.
class Hider : public eng::Component {
public:
    eng::Handle<eng::Renderer> rendi;
    bool isDone = false;
    void Start() override { isDone = false; }
    void Update() override;
};

class HideWhilePaused : public eng::Component {
public:
    eng::Handle<eng::Renderer> rendi;
    void Update() override;
};
