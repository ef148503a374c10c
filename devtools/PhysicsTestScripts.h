// Small scripts for trying out driving physics and steering in test scenes: a chaser that
// steers at a target and the waypoints that hand it the next one, a body held still for a
// second, grip and slide switching, an acceleration plot, a trigger-eased speed, a compass
// arrow and a trail of copies. Each works on its own object and scene data.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"

namespace eng {
class Rigidbody;
class WheelCollider;
}  // namespace eng

class DebugNavigator : public eng::Component {
public:
    eng::Handle<eng::Rigidbody> rb;
    eng::Handle<eng::Transform> target;
    float speed = 3, turnSpeed = 3, amplifiedTurnSpeed = 0, followDistance = 3;
    bool grounded = true;
    eng::Vector3 dirToTarget, targetRot, localVelocity;
    float steerDot = 0, tmpSteer = 0;
    bool close = false;

    void FixedUpdate() override;
    void ChangeTarget(eng::Transform* t) { target = t; }
};

// Whatever enters its trigger chases `nextTarget` next.
class DebugWaypoint : public eng::Component {
public:
    eng::Handle<eng::Transform> nextTarget;

    void OnTriggerEnter(eng::Collider* other) override;
};

// Holds its body still, without gravity, for a second, then lifts it 3 m and lets it go.
class DebugRBDelay : public eng::Component {
public:
    bool origGravitySet = true;

    void Awake() override;
    void Release();
};

class slideMan : public eng::Component {
public:
    eng::Handle<eng::Rigidbody> rb;
    std::vector<eng::Handle<eng::WheelCollider>> wheels;
    float angleLimit = 30, speedLimit = 15, lowAngle = 10, lowSpeed = 5;
    bool sladissa = false;

    void Start() override;
    void Update() override;
    // Slides above both limits, grips at or below either low mark, else keeps its state.
    void Judge(float angle, float speed);
    void Pito();
    void Luisu();
};

class CurvTest : public eng::Component {
public:
    eng::Handle<eng::Transform> pallo;
    float acceleration = 0.9f, topSpeedKMH = 180, nollastaSataanAika = 3, currentSpeedKMH = 1;
    float tmpAccel = 0;
    eng::Vector3 nextPos;

    void Start() override;
    void FixedUpdate() override;
};

class LerpOnSpacebarScript : public eng::Component {
public:
    float duration = 1, maxSpeed = 10;
    bool isLerping = false;
    float timeStartedLerping = 0, timeEndedLerping = 0;
    float accel = 0, prevAccel = 0, currSpeed = 0, startSpeed = 0;

    void Update() override;
    void FixedUpdate() override;
    void StartLerping();
    void EndLerping();
};

class DebugKompassi : public eng::Component {
public:
    eng::Handle<eng::Transform> pelaaja, kohde;

    void Update() override;
};

class DebugDrawMe : public eng::Component {
public:
    eng::Handle<eng::GameObject> drawable;
    float frequency = 0.5f;
    int maxCopies = 10;

    void Start() override;
    void MakeCopy();
};
