// The in-round screen switcher on the interface camera: shows the HUD, the pause menu, the
// two game-over panels, the continue panel, the VHS background and the map-edge signs by the
// round's state, and turns Escape and the pad's start button into the pause toggle.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Camera;
}

class GUIManagerCS : public eng::Component {
public:
    eng::Handle<eng::GameObject> gameOverPhaseOne;
    eng::Handle<eng::GameObject> gameOverPhaseTwo;
    eng::Handle<eng::GameObject> hud;
    eng::Handle<eng::GameObject> pauseMenu;
    eng::Handle<eng::GameObject> VHSBg;
    eng::Handle<eng::GameObject> varoitusmerkki;
    eng::Handle<eng::GameObject> kieltomerkki;
    eng::Handle<eng::GameObject> continuePhase;
    eng::Handle<eng::Camera> myCam;
    bool hiddenHUD = false;

    void Start() override;
    void Update() override;
};
