// Jitters its object's local position for a short time; the camera rig's "shakeLayer"
// carries one for hits on the player's car. Runs on real time, so it also shakes in pauses.
#pragma once

#include "engine/core/gameobject.h"

class Shake : public eng::Component {
public:
    float duration = 0.4f;
    float initDuration = 0.4f;
    float amplitude = 0.2f;
    float initAmplitude = 0.2f;
    float maxAmplitude = 10;
    float decreaseFactor = 2;
    eng::Vector3 originalPos;
    bool autoShake = false;

    void ShakeMe();
    void ShakeMe(int power);
    void ShakeMe(float presetPower, float presetDuration);

    void Awake() override;
    void Update() override;
};
