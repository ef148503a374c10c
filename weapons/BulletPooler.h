// The level's bullet pool: every bullet and pooled damage template is copied `count` times at
// the pool's first frame, switched off, and lent out on request. A copy is busy while it is
// switched on; requests walk a kind's list from the start and pass over copies that were
// destroyed with something they were parented to.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "weapons/Pool.h"

class BulletPooler : public eng::Component {
public:
    static eng::Handle<BulletPooler> current;

    int count = 200;
    std::vector<eng::TemplateRef> weaponBullets;   // by weapon index
    std::vector<eng::TemplateRef> vehicleBullets;  // enemy cars, turrets and the helicopter
    std::vector<eng::TemplateRef> playerDamage;
    std::vector<eng::TemplateRef> enemyDamage;
    eng::TemplateRef heliKill;  // copied by the player's car itself, not pooled

    // Kind index to its copies, in creation order.
    std::vector<pool::List> bullets, carBullets, pDamageObjs, eDamageObjs;

    void Awake() override;
    void Start() override;
    void CreateBulletPool();
    void CreateDamagePool();

    eng::GameObject* getBullet(int type) const;
    eng::GameObject* getCarBullet(int type) const;
    eng::GameObject* getPDamage(int damage) const;
    eng::GameObject* getEDamage(int damage) const;
    const eng::TemplateRef& getHeliKiller() const { return heliKill; }
    int weaponKinds() const { return static_cast<int>(weaponBullets.size()); }
};
