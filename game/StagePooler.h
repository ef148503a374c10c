// The floor grid's pool of floor tiles. Unlike the game's other pools it grows: a tile asked
// for when every copy is out is made on the spot.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"
#include "weapons/Pool.h"

class StagePooler : public eng::Component {
public:
    static eng::Handle<StagePooler> current;

    eng::TemplateRef pooledObject;
    int pooledAmount = 0;
    bool willGrow = true;
    pool::List pooledObjects;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A free tile, or a new one (still on, as copied) when the pool may grow; null otherwise.
    // The caller places and switches it on.
    eng::GameObject* GetPooledObject();
};
