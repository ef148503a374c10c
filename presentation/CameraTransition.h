// The tape-glitch transition on "Camera_FX": a scene change breaks the picture into a few
// thick lines with tape noise that recover. The glitch keeps its line count and noise here
// and hands them to the camera's tape distortion each time they change.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"
#include "engine/render/post_effects.h"

class CameraTransition : public eng::Component {
public:
    eng::Handle<eng::Camera> myCam;
    eng::Handle<eng::TapeDistortion> effect;
    eng::Handle<eng::VignetteAberration> myVignet;
    float screenLinesStartValue = 240;
    float screenLinesEndValue = 24;
    float animSpeed = 15;
    float timer = 0;
    float transitionTime = 0.3f;
    float randomLines = 0.3f;
    float randomTime = 0;
    bool vaihto = false;
    bool poisPaalta = false;
    bool debugDisable = false;
    // What the distortion shows now.
    float screenLines = 240;
    float tapeNoiseAmount = 0.64f;
    bool tapeNoise = false;

    void Vaihto();
    void Snadi();
    void Activate(bool on);
    void Reset();
    void Animate();

    void Start() override;
    void Update() override;

private:
    void begin(float linesMin, float timeMax);
    void show();  // the lines and noise into the effect
};
