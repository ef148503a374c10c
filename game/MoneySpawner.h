// Places a pooled money bag on every ready robbery spot while no crew is on board.
#pragma once

#include "engine/core/gameobject.h"

class MoneySpawner : public eng::Component {
public:
    float spawnDelay = 0.09f;

    void Start() override;
    void Spawn();
};
