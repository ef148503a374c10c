// The free camera of photo mode: a copy of the main camera that keeps the player's car in
// view. It turns toward a point ahead of the car, moves by the photo inputs within a distance
// band and above a lowest height, and eases to where it was moved. All on real time, since
// the game is paused or slowed while it runs. No photo is ever written in play.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"

class PhotoModeCtrl : public eng::Component {
public:
    eng::Handle<eng::Camera> myCam;
    eng::Handle<eng::Transform> target;
    eng::Vector3 wantedPos;
    eng::Quaternion wantedRot;
    float currDist = 0, currHeight = 0;
    float minDist = 7, maxDist = 70, minHeight = 3;
    bool distLimit = false, closeLimit = false, heightLimit = false;
    float lookSpeed = 2.56f, moveSpeed = 1, smooth = 1;
    float forwardAxis = 5;
    float currFov = 40, wantedFov = 40, minFov = 20, maxFov = 60, fovSpeed = 0.5f;
    std::string kansio = "Screenshots", finalKansio, photoName = "DRAV2_";
    int count = 1;
    bool weAreInEditor = false;

    void Fov();
    void AddFog();
    void PrepareFolder();

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    eng::Routine TakePhoto();
};
