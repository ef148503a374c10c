// Scene glue of cameras and overlays: keep an object with the player's car, turn an object
// toward a target, glide a camera along a line, keep a camera on, and hide a set of objects
// on a button press and while a photo is taken.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/ease.h"

// The node is held at the target's position raised by `height`; with `followPlayerXZ` the
// horizontal place is the player car's.
class SimpleFollower : public eng::Component {
public:
    eng::Handle<eng::Transform> node, target;
    int height = 5;
    bool followPlayerXZ = false;
    void Awake() override { Follow(); }
    void FixedUpdate() override { Follow(); }
    void Follow();
};

class FollowPlayer : public eng::Component {
public:
    eng::Handle<eng::Transform> me, player;
    void Start() override { me = transform(); }
    void Update() override;
};

class LookAt : public eng::Component {
public:
    eng::Handle<eng::Transform> target;
    bool zeroY = true;
    bool smooth = true;
    float yOffset = 0;
    eng::Quaternion initialRotation;
    void Start() override { initialRotation = transform()->localRotation(); }
    void LateUpdate() override;
};

// A billboard that turns about the line to its target, its up axis toward the camera.
class AxisLookAtCamera : public eng::Component {
public:
    eng::Handle<eng::Transform> target;
    eng::Handle<eng::Camera> cameraToLookAt;
    eng::Vector3 worldUp = eng::Vector3::up();
    void SetCamera(eng::Camera* camera) { cameraToLookAt = camera; }
    void LateUpdate() override;
};

class LineCamera : public eng::Component {
public:
    eng::Handle<eng::Transform> endPoint;
    float duration = 8;
    int loopCount = -1;
    eng::Ease myEase = eng::Ease::Linear;
    eng::LoopType myLoop = eng::LoopType::Restart;
    void Start() override;
};

class FixCameraAndroid : public eng::Component {
public:
    eng::Handle<eng::GameObject> mainKamera;
    eng::Handle<eng::Camera> kamera;
    void Update() override;
};

class ToggleComponent : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> targetGO;
    std::vector<eng::Handle<eng::Renderer>> targets;
    bool currentToggle = true;
    void ToggleAll(bool on);
    void Update() override;
};
