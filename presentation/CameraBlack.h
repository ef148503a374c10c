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

    void Blacken();
    void Lighten();

    void Awake() override;
    void Start() override { Lighten(); }
    void Update() override;
};
