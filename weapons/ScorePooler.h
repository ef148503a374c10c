// The level's coin pool: money that flies out of wrecks and broken props. It fills as soon
// as it is created, so props and cars can ask for coins from their first frame.
//
// A coin's pickup component is reached by its type name, "CollectableValue", and its value
// through that type's declared field "value", so the pool works with whatever coin the
// level's template carries.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "weapons/Pool.h"

class ScorePooler : public eng::Component {
public:
    static eng::Handle<ScorePooler> current;

    eng::TemplateRef money;
    int pooledAmount = 50;
    pool::List pooledObjects;
    std::vector<eng::Handle<eng::Component>> moneyScripts;  // same index as the coin

    void Awake() override;

    // The first free coin, its motion stopped, turned at random and worth `arvo`; still
    // switched off. Null when every coin is in use.
    eng::GameObject* GetMoney(int arvo);
    eng::GameObject* GetPooledObject();
};
