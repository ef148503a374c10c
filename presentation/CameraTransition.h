// The tape-glitch transition on "Camera_FX": a scene change breaks the picture into a few
// thick lines that recover. The distortion image effect itself is not in the renderer yet,
// so the glitch keeps its timing and its line count here for the effect to follow.
#pragma once

#include "engine/core/gameobject.h"

class CameraTransition : public eng::Component {
public:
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
};
