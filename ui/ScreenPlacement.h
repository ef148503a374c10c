// Placing and turning interface objects: a renderer drawn on the front sorting layer, a world
// text that turns to the camera a few times a second, an object that exists only in the chase
// view, and a menu camera that follows the focused button up and down a long list.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

class ArrangeToFront : public eng::Component {
public:
    eng::Handle<eng::Renderer> rendi;
    std::string layerName = "TopLayer";

    // The front layer, drawn over every other see-through renderer.
    static constexpr const char* kTopLayer = "TopLayer";

    void Start() override;
};

class TextLookAtCamera : public eng::Component {
public:
    eng::Handle<eng::Camera> cameraToLookAt;
    float frequency = 0.1f;

    void SetCamera(eng::Camera* kamera) { cameraToLookAt = kamera; }
    void Look();

    void Start() override;
};

class ThirdPersonOnly : public eng::Component {
public:
    void Start() override;
};

class ListCamera : public eng::Component {
public:
    float startY = 101.6f;
    float keskikohta = 0;   // how far above its start height the camera may follow
    eng::Vector3 wantedPos;

    void Start() override;
    void LateUpdate() override;
};
