// Road traffic on one path: a fixed set of path cars made along the path at level start,
// taken off the road by their agents and put back, every `spawnDelay` seconds, a tenth of
// the path ahead of or behind the player's nearest point, so that traffic keeps turning up
// round the player.
#pragma once

#include <array>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

class PathController1 : public eng::Component {
public:
    std::vector<eng::TemplateRef> common, uncommon, rare;
    float rareProbability = 0.1f;
    float uncommonProbability = 0.21f;
    int spawnCount = 20;
    std::vector<eng::Handle<eng::Transform>> controlPath;
    std::vector<eng::Handle<eng::Transform>> pathMain;
    std::vector<eng::Handle<eng::Transform>> pathAlt;
    float altPathProbability = 0.2f;
    float speed = 0.018f;
    float rayLength = 1200;
    uint32_t groundLayer = 0;
    float heightOffset = 2;
    std::vector<eng::Handle<eng::GameObject>> pooledObjects;
    float lookAheadAmount = 0.002f;
    float spawnDelay = 0.66f;
    float lastSpawn = 1;
    static constexpr int sijaintienMaara = 10;
    std::array<eng::Vector3, sijaintienMaara> sijainnitMaassa{};
    int lahinIndex = 0;
    float tempPercent = 0;
    float pathLength = 0;
    eng::Vector3 tempCoordinateOnPath;
    eng::Vector3 floorPosition;
    bool areaClear = false;

    // Puts the first free car at the spot of the current respawn attempt.
    void PlaceAgain();
    eng::GameObject* GetPooledObject() const;
    // One respawn attempt near the player (the per-frame test calls it when it is due).
    void RespawnNearPlayer();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ChoosePath();
    void Populate();
    void SetOnPath(eng::GameObject* car, float t) const;
};
