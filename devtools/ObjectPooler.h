// A small generic pool of copies of one template, with a periodic shooter and a random
// spawner that draw from the pool made last.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

class ObjectPooler : public eng::Component {
public:
    // The pooler made last; empty once it is gone.
    static eng::Handle<ObjectPooler> current;

    eng::TemplateRef pooledObject;
    int pooledAmount = 0;
    bool willGrow = true;
    std::vector<eng::Handle<eng::GameObject>> pooledObjects;

    void Awake() override;
    void Start() override;
    // A copy not in use, or a new one when all are and the pool may grow; else null.
    eng::GameObject* GetPooledObject();
};

// Every `fireTime` seconds puts a pooled copy at this object's pose and switches it on.
class BulletFireScript : public eng::Component {
public:
    float fireTime = 0.05f;

    void Start() override;
    void Fire();
};

// Every `spawnDelay` seconds drops a pooled copy from a random point in the box onto
// whatever lies below it.
class ObjectSpawner : public eng::Component {
public:
    float spawnDelay = 1.05f;
    float minX = -100, maxX = 100;
    float minY = 100, maxY = 100;
    float minZ = -100, maxZ = 100;

    void Start() override;
    void Spawn();
    void Borders(float top, float right, float bottom, float left);
};
