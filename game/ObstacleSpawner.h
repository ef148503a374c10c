// Every few seconds of a police chase, tries to put one roadblock on a random spot that is
// free and off screen, while the round's roadblock budget allows.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

class ObstacleSpawner : public eng::Component {
public:
    float spawnDelay = 5;
    std::vector<eng::Handle<eng::GameObject>> spawnpoints;

    void Awake() override;
    void Start() override;

    void Spawn();
};
