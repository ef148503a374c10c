// A developer driver for the test level: feeds the CarControl on its object from the input
// manager when one exists, else straight from the keyboard and the first pad, and keeps a
// camera behind the car. Keys: arrows or WASD drive, Space is the handbrake, Shift the
// turbo, R puts the car back on its wheels.
#pragma once

#include "engine/core/gameobject.h"

class CarControl;

class DevDriver : public eng::Component {
public:
    eng::Handle<eng::GameObject> followCamera;  // optional
    float cameraDistance = 11;
    float cameraHeight = 4.5f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ReadControls(CarControl& car);
    void Upright();
    eng::Handle<CarControl> car_;
};
