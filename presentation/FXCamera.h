// The persistent effect camera "Camera_FX": it draws nothing of its own, only its tape
// distortion over everything the cameras under it drew. It sits above the scene and menu
// cameras (depth 0) and under the round's interface camera (10), so the HUD stays crisp.
// Its colour bleed and signal noise follow the option "CRTBlur" every frame, in any scene.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/post_effects.h"

class FXCamera : public eng::Component {
public:
    static eng::Handle<FXCamera> Instance;
    eng::Handle<eng::TapeDistortion> effect;

    void Awake() override;
    void Update() override;
};
