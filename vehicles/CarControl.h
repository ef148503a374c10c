// The one car model that drives every car: the player's getaway car, the AI's police,
// raider and helper cars, and civilian traffic. The car stands on two axles of wheel
// colliders for suspension, contact and grip, but each frame, after every driver has
// written its controls, it sets the body's velocity and yaw rate itself (the step in
// car_step.cpp). Drivers talk to it only through accel, brake, tmpSteer, handbrake and
// setTurbo (the AI also rewrites topSpeedKMH as its speed limit, in m/s).
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class Rigidbody;
class WheelCollider;
class Renderer;
class ParticleSystem;
}  // namespace eng
class NPC;

// One axle: axleInfos[0] is the front axle, axleInfos[1] the rear one.
struct AxleInfo {
    eng::Handle<eng::WheelCollider> leftWheel;
    eng::Handle<eng::WheelCollider> rightWheel;
    bool steering = false;   // takes the steer angle
    bool motorized = false;  // gets the full motor torque; the other axle a small share
};

class CarControl : public eng::Component {
public:
    // ---- Configuration (scene data) ----
    bool isPlayer = false;
    bool isCivilian = false;
    eng::Handle<eng::Rigidbody> rb;
    std::vector<AxleInfo> axleInfos;
    eng::Vector3 centerOfMass{0, -0.6f, 0.1f};
    float topSpeedKMH = 150;  // km/h in scene data; m/s from creation on
    float acceleration = 1.1f;
    float deceleration = 0.8f;
    float accelTime = 0.4f;
    float minTurnSpeed = 2;
    float maxTurnSpeed = 4;
    float turnSpeed = 3.5f;
    float amplifiedTurnSpeed = 1;
    float maxSteeringAngle = 0;
    float suspensionSpring = 35000;
    float suspensionDamper = 4500;
    float wheelRadius = 0.35f;
    float slopeLimit = 0.7f;
    float maxDrop = -35;
    float gripForwardFront = 1;
    float gripSidewaysFront = 1.5f;
    float gripForwardRear = 1;
    float gripSidewaysRear = 1.4f;
    float luisuKitka = 0.5f;
    float iceFriction = 0.45f;
    float maxBrakeForce = 1.2f;
    float baseTurbo = 15;
    float turboPower = 5;
    float turboDuration = 2;
    float maxTurboDuration = 2;
    float turboRecoverSpeed = 1;
    eng::Handle<eng::ParticleSystem> boostParticles;
    float ungroundDuration = 0.52f;
    int bouncePow = 18500;
    std::vector<eng::Handle<eng::Renderer>> headLights;
    std::vector<eng::Handle<eng::Renderer>> brakeLights;
    std::vector<eng::Handle<eng::Renderer>> reverseLights;
    bool debugMovement = false;

    // ---- Control inputs (written by the driver every frame) ----
    float accel = 0;
    float brake = 0;
    float tmpSteer = 0;
    bool handbrake = false;
    bool usingTurbo = false;
    bool obstaclesAhead = false;

    // ---- State ----
    float velMag = 0;
    eng::Vector3 vel;
    eng::Vector3 localVelocity;
    float currentSpeedKMH = 0;  // the speed target, m/s
    float currentMotor = 0;
    bool reversing = false;
    bool braking = false;
    bool grounded = false;
    int groundedWheels = 0;
    float groundedTime = 0;
    float airTime = 0;
    bool underAttack = false;
    float underAttackTime = 0;
    bool onKollision = false;
    eng::Vector3 targetDir;
    eng::Vector3 targetRot{0, 1, 0};
    eng::Vector3 angularVelo;
    float brakeForce = 1;
    float fFriction = 1;
    float etukitka = 1;
    float autonkaantokulma = 1;
    float turnFactor = 1;
    bool steerAmplifier = false;
    bool lostControl = false;
    bool crashed = false;
    bool terminalVelocity = false;
    bool levelHasSlipperyZones = false;
    bool slippery = false;
    bool wasSlippery = false;
    bool enterSlippery = false;
    bool offroad = false;
    bool highslope = false;
    float currentSlope = 0;
    float destroyTimer = 0;
    float mileage = 0;
    bool mileageUpdated = false;
    float origMass = 100;
    float turboMass = 9999;
    float refVelo = 0, refVelo2 = 0, refVelo3 = 0;
    uint32_t groundMask = eng::LayerMask::Bit(15);

    // ---- References found by the car ----
    eng::Handle<eng::Transform> myTransform;
    eng::Handle<eng::Component> myHitpoints;  // the damage receiver on the same object
    eng::Handle<NPC> myNpc;
    eng::Handle<eng::WheelCollider> frontwheels[2];
    eng::Handle<eng::WheelCollider> rearwheels[2];
    std::vector<eng::Handle<eng::Component>> skidit;  // skid markers: FL, FR, RL, RR, missing ones skipped

    // ---- Operations ----
    void setTurbo(bool status);
    void Unground();
    void Unground(int seconds);
    void Reset();
    void ResetTerminalVelocity() { terminalVelocity = false; }
    void CarCrash();
    void SpikeMat();
    void HeadLights(bool turn);
    // Dark maps with the car lights setting on drive with headlights.
    static bool HeadLightsWanted();
    void UpdatePlayerTurbo();
    void ReportMileage();
    void GroundInfo();
    void ApplyLocalPositionToVisuals(eng::WheelCollider* wheel);
    bool getTireLockStatus() const { return handbrake || braking; }
    eng::Vector3 getVelocity() const { return vel; }
    bool isCrashed() const { return crashed; }
    float getCurrentTurnSpeed() const { return turnSpeed; }
    void setSteerAmplifier(bool amp) { steerAmplifier = amp; }
    void setHandbrake(bool hb) { handbrake = hb; }
    void ObstaclesAhead(bool status) { obstaclesAhead = status; }
    float getTrajectory() const { return trajectory_; }
    void Braking();
    void ForceSkid(bool force);
    void AccumulateMileage();
    void AccumulateTrajectory();
    void CreateHeadlights();

    // The car is set up: it has its two axles and its body.
    bool isReady() const { return ready_; }

    // ---- Engine callbacks ----
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;  // the physics step, after every driver's Update
    void OnCollisionStay(const eng::Collision& collision) override;
    void OnCollisionExit(const eng::Collision& collision) override;

private:
    // The physics step and its parts (car_step.cpp).
    void PhysicsStep(float dt);
    void StopCar(float dt);
    void TurboSpend(float dt);
    void TurboRefill(float dt);
    void Wheels(float dt);
    void LandingBounce();
    void GroundTimer(float dt);
    void Yaw(float dt);
    void Velocity(float dt);
    void Airborne(float dt);
    void PlayerLandingImpact();
    void LandingPush(float a, bool aboutUp, float torque);
    // Grip states (car_grip.cpp).
    void GripState(float dt);
    void RestoreGrip(float dt);
    void LooseGrip(float k);
    void IceGrip();
    void Drift();
    void Release(float dt);
    void SetAllBrakes(float front, float rear);
    // Per-frame parts (CarControl.cpp).
    void PlayerFrame(float dt);
    void IceCheck();
    void SetRenderers(const std::vector<eng::Handle<eng::Renderer>>& list, bool on);
    void Dust(int size);

    bool ready_ = false;
    bool started_ = false;
    float trajectory_ = 0;
};
