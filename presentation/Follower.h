// The chase camera rig, on the rig root: the root follows the player's car with a lead in
// the direction of travel, a tilt node sets the viewing angle, and the camera keeps its
// distance from the car and turns toward the followed point. When buildings hide the car
// on two checks in a row the rig tilts overhead and tells the round object the car is
// hidden; the first check that reaches the car brings the preset angle back.
#pragma once

#include <cstdint>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

class Follower : public eng::Component {
public:
    eng::Handle<eng::Transform> myCamera;
    eng::Handle<eng::Transform> cameraTiltRoot;
    eng::Handle<eng::Transform> rayOrigin;
    uint32_t rayMask = eng::LayerMask::Everything;
    eng::Handle<eng::Transform> target;
    eng::Vector3 targetPrevPos;
    float targetMagnitude = 0;
    float targetPrevMagnitude = 0;
    float zOffset = 1;
    float zOffsetMultiplier = 0.8f;
    float smoothFollowSpeed = 0.55f;
    float smoothRotSpeed = 0.1f;
    eng::Vector3 wantedPos;
    eng::Vector3 velocity;
    bool fixedtime = true;
    float waitTime = 0;
    float minStillTime = 1;
    bool holdStill = false;
    float minCameraDistance = 38;
    float maxCameraDistance = 90;
    float cameraDistSpeed = 20;
    eng::Quaternion qTo;
    bool moveAbove = false;
    float waitTimeAbove = 0.4f;
    eng::Quaternion currentAngle;
    eng::Quaternion defaultAngle = TiltAngle(30);
    eng::Quaternion aboveAngle = TiltAngle(-34);
    int obscuredInARow = 0;
    float alkuHidastus = 0.05f;
    float lerpedCloseUp = 0.01f;

    // A tilt of `degrees` about the world forward axis.
    static eng::Quaternion TiltAngle(float degrees);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void CheckTargetVisibility();
    void FindTarget();
    void Initialize();
    void TargetMagnitude();
    void AutoDistanceCam();
    void RotateCam();
    void GameOverZoom();
    void SetTarget() {}
    void ResetCam() {}

private:
    void readCameraOptions();
    void follow(float step);
    void tilt(float step);
};
