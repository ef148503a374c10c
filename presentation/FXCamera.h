// The persistent effect camera. The tape-distortion image effect it would carry is not part
// of the renderer yet, so it only keeps the single instance alive across scenes.
#pragma once

#include "engine/core/gameobject.h"

class FXCamera : public eng::Component {
public:
    static eng::Handle<FXCamera> Instance;

    void Awake() override;
};
