// The police spawners. SpawnerCS keeps a pool of police cars made at level start and, while
// the chase is on, places one every `delay` seconds on the navigation mesh on a ring of 69 m
// round the player, heavier cars joining in later waves, until the round's enemy cap is
// reached. SimpleCopSpawner is a police station: while the player is near (or, with
// ignoreProximity, while the station is out of view) it sends out a car every `delay`
// seconds, up to `limit` cars of its own out at once, reusing the ones that came back.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

class CurrentVisibility;

class SpawnerCS : public eng::Component {
public:
    std::vector<eng::Handle<eng::Transform>> myList;
    std::vector<eng::TemplateRef> enemyType;  // [0] medium, [1] light, [2] heavy
    float delay = 0.73f;
    eng::Handle<eng::Transform> player;
    int closestSpawnpoint = 0;
    std::vector<eng::Handle<eng::GameObject>> mediumCops;  // the light copies, then the medium ones
    std::vector<eng::Handle<eng::GameObject>> heavyCops;   // the heavy copies and the standard list
    std::vector<eng::Handle<eng::GameObject>> allCops;     // the standard list and the heavy list
    int maxLightCops = 10;
    int maxMediumCops = 16;
    int maxHeavyCops = 8;
    float heightOffset = 0.6f;  // above the wheels' reach
    bool randomSpawn = false;
    bool lookAtPlayer = true;
    eng::Vector3 checkedPos;

    eng::GameObject* poolStandardCop();
    eng::GameObject* poolHeavyCop();
    eng::GameObject* poolAnyCop();
    bool CheckNavmesh(eng::Vector3 origin, float dist);
    void CircleSpawn();
    void StartSpawning();
    void RandomSpawn();
    void Shuffle();

    void Start() override;
};

class SimpleCopSpawner : public eng::Component {
public:
    eng::TemplateRef enemy;
    float delay = 2.5f;
    float heightOffset = 0.3f;
    bool playerNear = false;
    bool ignoreProximity = false;
    bool ignoreMaxCount = false;
    eng::Handle<CurrentVisibility> myVisibility;
    int limit = 30;
    bool independentLimit = false;
    std::vector<eng::Handle<eng::GameObject>> myCars;

    void StartSpawning();

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
};

// How far above a point of the ground a car's root must be for its wheels to just reach it.
float WheelReach(const eng::GameObject* car);
