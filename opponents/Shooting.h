// An officer's or raider's aim on foot: asleep until the police (raiders: the raiders) are
// alerted, then it feeds the body's gun the aim inputs and the direction to the player's car
// while the car is within range. Whether the gun fires is the gun's own affair.
#pragma once

#include "engine/core/gameobject.h"

class GunControl;

class Shooting : public eng::Component {
public:
    enum class WalkerType : int { Cop = 0, Raider = 1 };

    WalkerType walkerType = WalkerType::Cop;
    bool sleeping = false;
    eng::Handle<GunControl> gunCtrl;
    eng::Handle<eng::Transform> target;
    float shootDistance = 10;
    bool onShootingRange = false;
    eng::Vector3 dirToTarget = eng::Vector3::forward();
    // Our guns fire only with leave and then at any range: the shooter gives its gun leave
    // while the target is in range.
    bool licensesGun = true;

    void Awake() override;
    void Start() override;
    void Update() override;

    void WakeUp();
    void Aim();

private:
    void findTarget();
};
