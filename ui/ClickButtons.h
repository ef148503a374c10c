// Mouse clicks on the 3D menu buttons: on the frame a mouse button goes down, a ray from the
// camera through the pointer sends "Click" with +1 (left) or -1 (right) to the object hit
// when it is tagged "Button" or "MouseButton". Each adapter can be limited to one phase of
// the game, so a panel's buttons take clicks only while the panel is meant to be usable.
// A tap on a touch screen clicks as the left button does.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"

class ClickButtons : public eng::Component {
public:
    bool alwaysActive = false;
    bool pausedOnly = false;
    bool titleOnly = false;
    bool gameoverOnly = false;
    // Ours: only while a round runs, neither paused nor over; the HUD's pause sign uses it, as
    // a touch screen has no pause key.
    bool chaseOnly = false;
    eng::Handle<eng::Camera> cam;

    // Whether clicks are taken this frame, by the adapter's phase.
    bool Accepting() const;
    // A ray click at screen point `screen` in direction `suunta`.
    void RayClick(eng::Vector3 screen, int suunta) const;

    void Start() override;
    void Update() override;
};
