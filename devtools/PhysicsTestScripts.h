// Small scripts for trying out driving physics and steering in test scenes: a chaser that
// steers at a target and the waypoints that hand it the next one, spheres dropped onto the
// nav mesh, a body held still for a second, a wheel's speed readout, grip and slide
// switching, an acceleration plot, a trigger-eased speed, a compass arrow, a trail of copies
// and a ride along a path of nodes. Each works on its own object and scene data.
#pragma once

#include <string>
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

// Every 0.3 s drops a sphere with a body onto the nav mesh at a random point `dist` away;
// nothing where no nav mesh lies within `maxHitDistance` of the point.
class DebugCircleSpawn : public eng::Component {
public:
    float dist = 5, maxHitDistance = 2, yOffset = 2;
    eng::Vector3 randomPos, spawnPos, checkedPos;
    int spawned = 0;

    void Start() override;
    void Spawn();
    bool CheckNavmesh(eng::Vector3 at);
};

// Holds its body still, without gravity, for a second, then lifts it 3 m and lets it go.
class DebugRBDelay : public eng::Component {
public:
    bool origGravitySet = true;

    void Awake() override;
    void Release();
};

// The ground speed of one wheel, from its revolutions, with the revolutions kept between
// `lowest` and `tops`.
class DebugWheelCollider : public eng::Component {
public:
    eng::Handle<eng::WheelCollider> wheel;
    float mass = 15, gravity = 9.81f, friction = 0.5f, normalForce = 10, frictionForce = 10;
    float tops = 2000, lowest = -2000;
    eng::Vector3 lastPos;
    float delta = 0, vauhti = 0, rpm = 0;

    void Start() override;
    void FixedUpdate() override;
    void CalculateFriction();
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

// Rides its object along the nodes (the children) of the scene's "EnemyPath" in 3 s.
class PathTweenTest : public eng::Component {
public:
    std::string pathName = "EnemyPath";
    float duration = 3;

    void Start() override;
};

// Bakes the nav mesh of a test scene from its static colliders as the scene starts: the test
// scenes are not levels, so the map builder bakes none for them.
class DevNavMesh : public eng::Component {
public:
    void Start() override;
    void OnDestroy() override;
};
