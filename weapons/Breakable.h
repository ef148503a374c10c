// Level props that break when rammed or shot: a burst and debris of their material, a ring of
// coins, and the prop is gone. A trigger prop breaks on touch instead. Street lights ask
// isBroken() (any damage at all) or isDestroyed() (the prop has gone).
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Rigidbody;
class Collider;
}  // namespace eng

class Breakable : public eng::Component {
public:
    enum class Size : int { small = 0, medium = 1, large = 2 };
    enum class MaterialType : int { none = 0, concrete = 1, wood = 2, vehicle = 3, glass = 4, stone = 5, puff = 6 };
    enum class ExplosionType : int { none = 0, fiery = 1, dusty = 2 };
    enum class AlertMode : int { none = 0, raiders = 1, cops = 2 };

    Size mySize = Size::small;
    MaterialType debris = MaterialType::none;
    ExplosionType explosive = ExplosionType::none;
    bool lightFire = true;
    int hitpoints = 15;
    int initHitpoints = 15;
    eng::Handle<eng::Rigidbody> rb;
    eng::Handle<eng::Collider> colli;
    bool isTrigger = false;
    bool broken = false;
    bool collisionBump = false;
    AlertMode alertMode = AlertMode::none;
    int spawnArea = 6;
    int value = 5;
    bool moneyReward = true;
    bool groundKills = false;
    float firstDamage = 0;
    float minimumRateOfFire = 0.4f;
    bool rapidFire = false;

    void Start() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider* other) override;

    void GotShot(int damage);
    void GotHit(int damage);
    void DealDamage(int damage);
    void Break();
    void Reward();
    void GUIHelper(const std::string& teksti);
    // Any damage counts: a light on a prop goes out at the first knock.
    bool isBroken() const { return hitpoints < initHitpoints || broken; }
    // The prop has broken and gone.
    bool isDestroyed() const { return broken; }

    // Ram damage for a hit at `speed` m/s: 1 per 10 m/s up to 2, and 2 more under turbo.
    static int RamDamage(float speed, bool turbo);
};

// Breaks a linked prop when its own object is told to die ("Kill").
class Breaker : public eng::Component {
public:
    eng::Handle<Breakable> breakScript;
    void Kill();
};
