// The car assembly bench: pick one of three garage bodies, set the wheelbase and the axle
// width with the arrows, build four wheels with suspension on a rigid body (Return), then
// steer (A/D), brake (F) and bounce (Space) the result while lines show the suspension.
// Q/E change the wheel model, 1 to 0 the body; the mouse buttons turn the camera.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {
class CapsuleCollider;
class LineRenderer;
class Rigidbody;
class WheelCollider;
}  // namespace eng

class Autotehdas : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> carObjects;
    std::vector<float> carAxisWidth{1.44f, 1.2f, 1.8f};
    std::vector<float> carWheelbaseLength{3, 2.4f, 3.7f};
    int currentCarObject = 0;
    eng::Handle<eng::Transform> car, carWheelsParent;
    std::vector<eng::MeshPtr> wheelMesh;
    eng::MaterialPtr wheelMaterial;
    int chosenWheelMesh = 0;
    std::array<std::string, 4> wheelNames{"frontLeft_", "frontRight_", "rearLeft_", "rearRight_"};
    std::array<eng::Handle<eng::GameObject>, 4> myWheel;
    std::array<eng::Handle<eng::WheelCollider>, 4> myWheelCollider;
    std::array<eng::Handle<eng::Transform>, 4> myWheelVisual;
    std::array<eng::Vector3, 4> wheelPos{};
    eng::Vector3 carPos;
    float wheelbase = 3, wheelAxis = 2, wheelHeight = 0.4f;
    float suspensionSpring = 65000, suspensionDamper = 3500;
    int jumpForce = 15;
    float rollForce = 0.5f, colLength = 5, colRadius = 0.7f;
    int maxSteeringAngle = 30;
    float steering = 0, adjustSpeed = 3;
    bool wheelsCreated = false, isMoving = false;
    eng::Handle<eng::Rigidbody> rb;
    eng::Handle<eng::CapsuleCollider> carCollider;
    std::vector<eng::Handle<eng::Transform>> upperAxisPoints, lowerAxisPoints;
    std::vector<eng::Handle<eng::LineRenderer>> lineRenderer;
    eng::Handle<eng::Transform> cameraRoot;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowCarVisual(int model);
    void UpdateCarMeasurements(float axisWidth, float wheelbaseLength);
    void SelectCar(int model);
    void CreateWheels();
    void UpdateWheels();
    void UpdateCarCollider();
    void Jump();
    void NextCar() { ShowCarVisual(currentCarObject + 1); }
    void PreviousCar() { ShowCarVisual(currentCarObject - 1); }
    void Drive();

private:
    float modelHalfHeight() const;
    void fillWheelPos(float up);
    void followColliders();
    void steer();
    void brake();
    void drawSuspension();
    void turnCamera();
};
