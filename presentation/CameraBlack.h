// The black camera on the object "CameraBlack": covers the screen while a scene is swapped.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"

class CameraBlack : public eng::Component {
public:
    static eng::Handle<CameraBlack> Instance;
    eng::Handle<eng::Camera> myCam;
    bool blackened = false;
    float delay = 0.01f;
    float timer = 0;
    // Game time stands still at time scale 0 (a pause, a continue): the blackout then ends
    // after this much real time instead of keeping the screen black.
    static constexpr float kRealTimeLimit = 0.5f;
    float realTimer = 0;

    void Blacken();
    void Lighten();

    void Awake() override;
    void Start() override { Lighten(); }
    void Update() override;
};
