// A parking spot: when the level loads it turns into one standing car drawn from its
// common, uncommon and rare lists, and takes itself away.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

class ParkedCar : public eng::Component {
public:
    std::vector<eng::TemplateRef> common, uncommon, rare;
    bool randomRarity = false;
    int rarity = 0;  // 0 common, 1 uncommon, 2 rare
    float yOffset = 1;

    // The car made, or null when a list is empty or the drawn entry names no template.
    eng::GameObject* Spawn();

    void Awake() override;
};

// Marks a node of a traffic path in the editor; it does nothing in play.
class PathPoint : public eng::Component {
public:
    eng::Color gizmoColor{1, 0.92f, 0.016f, 1};
};
