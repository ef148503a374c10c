// The level's pool of roadblock copies and of goal-enemy copies, one copy per roadblock spot
// at most. A copy is in use while it is switched on.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "weapons/Pool.h"

class ObstaclePooler : public eng::Component {
public:
    static eng::Handle<ObstaclePooler> current;

    std::vector<eng::TemplateRef> obstacles;
    std::vector<eng::TemplateRef> goalEnemy;
    int pooledAmount = 7;
    pool::List pooledObjects;
    pool::List goalEnemies;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    eng::GameObject* GetPooledObject() const { return pool::LendStill(pooledObjects); }
    eng::GameObject* GetGoalEnemy() const { return pool::LendStill(goalEnemies); }

private:
    static void fillInTurn(pool::List& list, const std::vector<eng::TemplateRef>& from, int count);
};
