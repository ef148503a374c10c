// The camera's separate image effects by the video options: the tape distortion and the
// fringed vignette follow "VideoFX", tilt-shift and depth of field follow "TiltShift", and
// antialiasing is on when the camera starts at the highest quality level.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/post_effects.h"

class VideoFXSetting : public eng::Component {
public:
    eng::Handle<eng::TapeDistortion> effect;
    eng::Handle<eng::TiltShiftBlur> tiltShift;
    eng::Handle<eng::VignetteAberration> vignette;
    eng::Handle<eng::DepthOfField> dof;
    eng::Handle<eng::Antialiasing> antialias;
    int maxQuality = 2;
    int currentQuality = 1;
    bool useAA = true;
    bool paalla = true;

    void TiltShift(bool on);
    void Efektit(bool on);
    void Antialias(bool on);

    void Start() override;
    void Update() override;

private:
    void focusOnPlayer();
};
