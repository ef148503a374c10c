// Starts the round as the level scene loads and puts the chosen car on the ground at a
// shuffled spawn spot.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

class PlayerSpawn2 : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> respawnSpots;
    float heightOffset = 0.03f;
    int debugCar = 0;
    int playerCount = 1;
    bool playerParented = false;

    void Awake() override;
    void ExtraLife();
    void Respawn();
    // A copy of `original` made the player's car (tag, layer, damage model, controller,
    // compass, listener) and handed to the round object; the continue uses it too.
    static eng::GameObject* SpawnPlayerCar(const eng::GameObject* original, eng::Vector3 at, eng::Quaternion rotation);

private:
    // The car template at `index` of the round object's car table, or null (logged).
    eng::GameObject* carTemplate(int index) const;
    // The point on the ground under the first spawn spot.
    bool groundPoint(eng::Vector3& point, eng::Quaternion& rotation) const;
};
