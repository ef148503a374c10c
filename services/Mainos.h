// A waiting scene's count-down: shows the seconds left, then moves on to the map stored
// under "PlayedMap", or to the shop.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/text_mesh.h"

class Mainos : public eng::Component {
public:
    float delay = 8;
    float continueTime = 8;
    float timeLeft = 8;
    eng::Handle<eng::TextMesh> timer;

    void Continue();

    void Start() override;
    void Update() override;
};
