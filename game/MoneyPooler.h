// The level's fixed pools of money bags and of the robbers the bags call out.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "weapons/Pool.h"

class MoneyPooler : public eng::Component {
public:
    static eng::Handle<MoneyPooler> current;

    eng::TemplateRef moneybag;
    eng::TemplateRef robber;
    int pooledAmount = 10;
    int maxRobbersInOneSpot = 6;
    int robberCount = 10;
    pool::List pooledMoneybags;
    pool::List pooledRobbers;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    eng::GameObject* getMoneybag() const { return pool::LendStill(pooledMoneybags); }
    eng::GameObject* getRobber() const { return pool::LendStill(pooledRobbers); }
};
