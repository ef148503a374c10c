// A laser bolt: the player's laser gun and the enemies' lasers. Launched each time its
// pooled copy is switched on, it grows and shimmers red to yellow; a target entering its
// trigger gets a damage object at its foot. An enemy bolt spares whoever fired it.
#pragma once

#include "weapons/Projectile.h"

namespace eng {
class BoxCollider;
}

class Laser : public eng::Component {
public:
    uint32_t mask = eng::LayerMask::Everything;
    eng::Handle<eng::GameObject> myRoot;
    eng::Handle<eng::Rigidbody> rb;
    float force = 100;
    float upDir = 0;
    float yFix = 0;
    float delay = 3.8f;
    float birthTime = 0;
    bool isDone = false;
    bool doDebug = false;
    ProjectileLook look;
    eng::Handle<eng::Renderer> myRend;
    bool removed = false;

    bool isEnemy = false;
    int damageType = 0;
    bool removeOnCollision = false;
    bool collideDefaultLayer = false;
    eng::Handle<eng::BoxCollider> myCol;
    int startingZ = 0;
    bool doScale = true;
    bool doColorize = true;
    bool zeroRotation = true;
    bool noDamage = false;
    eng::Handle<eng::Transform> myMaster;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;

    void SetMaster(eng::Transform* newMaster);
    void DealDamage(eng::Vector3 point);
    void Remove();
};
