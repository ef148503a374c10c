// Pooled marker traffic: markers every `waypointDist` metres along a road path, linked in a
// loop whose last marker teleports cars back to the start, and a pool of civilian AI cars.
// Once every `spawnDelay` seconds a free car goes on the nearest marker to the player that
// no camera sees, so traffic turns up round the player wherever the player drives.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

class PathController2 : public eng::Component {
public:
    std::vector<eng::Handle<eng::Transform>> controlPath;
    float waypointDist = 10;
    eng::TemplateRef waypointti;
    std::vector<eng::TemplateRef> common, uncommon, rare;
    float rareProbability = 0.1f;
    float uncommonProbability = 0.21f;
    int spawnCount = 20;
    float rayLength = 1200;
    uint32_t groundLayer = 0;
    float heightOffset = 2;
    float spawnDelay = 1;
    std::vector<eng::Handle<eng::GameObject>> pooledObjects;
    int sijaintienMaara = 10;
    // Per marker slot; a slot whose ground ray missed has no marker and is passed over.
    std::vector<eng::Vector3> sijainnitMaassa;
    std::vector<eng::Handle<eng::GameObject>> waypointit;
    float lastSpawn = 1;
    int lahinIndex = 0;
    eng::Vector3 floorPosition;
    bool areaClear = false;

    // Markers for a path of this length: length / spacing, halves to the even neighbour.
    static int MarkerCount(float pathLength, float waypointDist);

    void PlaceAgain();
    eng::GameObject* GetPooledObject() const;
    // One placement attempt near the player (the per-frame test calls it when it is due).
    void PlaceNearPlayer();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    int SpawnMarker() const;
    int NextOf(int index) const;
    bool Marked(int index) const;
    int spawnIndex_ = 0;
};
