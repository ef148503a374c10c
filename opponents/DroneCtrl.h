// The player's helper drone, given by a perk card. It floats 9 to 12 m above its master (the
// player's car), wandering to a new spot within 8 m every half second, picks a random target
// among the colliders within 16 m, turns to it and fires the player's pooled bullets at it.
// A contact after its first 3 s blows it up; when the round ends it rises away and vanishes.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class Collider;
class Renderer;
}  // namespace eng

class DroneCtrl : public eng::Component {
public:
    uint32_t mask = eng::LayerMask::Everything;           // layers searched for targets
    uint32_t collisionMask = eng::LayerMask::Everything;  // layers that blow it up on contact
    eng::Handle<eng::Transform> myMaster;
    eng::Handle<eng::Transform> target;
    eng::Vector3 curVel;
    eng::Vector3 targetDir;
    float friction = 0.89f;
    float speed = 3.9f;
    float offsetRight = 4;    // positive: to the master's left
    float offsetForward = 4;  // positive: behind the master
    float height = 9;
    float aimRate = 0.4f;
    float fireRate = 0.15f;
    float lastAim = 0;
    float lastShot = 0;
    bool firing = false;
    float dist = 0;
    float shootDist = 16;
    float unsharpFactor = 0.5f;
    eng::Vector3 aim;
    eng::Vector3 aimDir;
    eng::Handle<eng::GameObject> home;
    eng::Handle<eng::Renderer> droneValo;
    float minimumLifespan = 3;
    eng::Quaternion wantedRot = eng::Quaternion::identity();

    void SetMaster(eng::Transform* master) { myMaster = eng::Handle<eng::Transform>(master); }
    void SetTarget(eng::Transform* next);
    void Remove();
    void Explosion(int size);
    void DestroyDrone();
    void ChangePosRight();
    void ChangePosForward();
    void TarkistaMaster();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindTarget();
    void Fire();
    bool Touching();
    void ClearRoofs(eng::Vector3& hover) const;
    // Whether a collider belongs to the drone itself or to its master's car.
    bool OwnOrMasters(const eng::Collider* c) const;
    bool removed_ = false;
    std::vector<eng::Collider*> found_;
    std::vector<eng::Collider*> choices_;
};
