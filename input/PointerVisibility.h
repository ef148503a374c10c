// The pointer and the things a held mouse button hides.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Renderer;
}

// Hides the system pointer until the mouse really moves (more than `moveTreshold` pixels
// along x or y between two samples a second apart), and again `timer` seconds after.
class MouseCursor : public eng::Component {
public:
    float timer = 1;
    float moveTreshold = 40;
    float lastMove = -1000;
    float myMousePosX = 0, myMousePosY = 0;

    void Start() override;
    void MouseMovement();
};

// Switches its renderer off while the left mouse button is held, unless exactly one pad is
// attached (MouseHideMulti: only then).
class MouseHide : public eng::Component {
public:
    eng::Handle<eng::Renderer> rendi;
    eng::Handle<eng::GameObject> particleRendi;   // kept for the scenes; not used
    bool hidden = false;

    void Update() override;

protected:
    virtual bool hidesWith(int pads) const { return pads != 1; }
};

class MouseHideMulti : public MouseHide {
protected:
    bool hidesWith(int pads) const override { return pads == 1; }
};
