// The driver of a path car. Every `seekFrequency` seconds it moves an abstract position
// along its road path by the path speed, looks ahead with rays for something in the way,
// and takes the ground point below the new path point as its target; every frame it turns
// the car toward that target and sets throttle and handbrake, the car's physics doing the
// driving. It takes the car off the road quietly near the path's end, or once the car has
// been out of view for 4 s after being seen, or stopped out of view for 4 s; the path
// controller puts it back near the player.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"

namespace eng {
class Rigidbody;
class Renderer;
}  // namespace eng
class CarControl;
class Hitpoints;

class PathAgent1 : public eng::Component {
public:
    eng::Handle<CarControl> carCtrl;
    eng::Handle<Hitpoints> hp;
    eng::Handle<eng::Rigidbody> rb;
    eng::Handle<eng::GameObject> carMesh;
    // The renderer whose view notices tell the agent whether a camera sees the car.
    eng::Handle<eng::Renderer> myRenderer;
    uint32_t groundLayer = 0;
    float acceleration = 4;
    float deceleration = 6;
    float seekFrequency = 0.6f;
    bool changeSpeed = true;
    std::vector<eng::Handle<eng::Transform>> controlPath;
    float pathLength = 0;
    float pathPosition = 0;
    float pathPercent = 0;
    float speed = 0.2f;
    float initSpeed = 0.2f;
    float rayLength = 1200;
    eng::Vector3 coordinateOnPath;
    eng::Vector3 floorPosition;
    eng::Vector3 dirToTarget{0, 0, 1};
    float turnSpeed = 6;
    float kaasutus = 0;
    float yVelocity = 0;
    bool slowDown = false;
    bool obstacleAhead = false;
    bool obstacleLeft = false;
    bool obstacleRight = false;
    std::string obstacleFrontName, obstacleLeftName, obstacleRightName;
    bool sampleDone = false;
    bool nowVisible = false;
    bool firstTimeSeen = false;
    float unseenTime = 0;
    float stoppedTime = 0;
    float lifetimeAfterSpawn = 0;

    // Prepares a re-placed car to drive: timers cleared, damage and car reset, one sample.
    void Reset();
    // Lets the car fly: path speed 0, the car ungrounded, the body free under gravity.
    void Unground();
    void SamplePos();

    void BecameVisible();
    void BecameInvisible();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void LookAhead();
    void CarryOn();
    void SlowDown();
    enum class RayHit { None, Harmless, Obstacle };
    RayHit Cast(eng::Vector3 direction, float length, std::string& name) const;
    int homeLayer_ = 0;
};

namespace opponents {
// Fits a civilian car built without a driver as a path car.
void FitPathCar(eng::GameObject* root);
}  // namespace opponents
