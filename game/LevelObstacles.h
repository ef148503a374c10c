// Level objects that change with the player's progress: `LevelDependentObstacle`, a wall or
// gate that appears or goes once a wave, a payout multiplier or a full clear is reached (and
// carves the nav mesh while it stands); `SavePoint`, a tutorial trigger that moves the
// tutorial's respawn point to itself.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class Collider;
class Renderer;
class NavMeshObstacle;
class Transform;
}  // namespace eng

class LevelDependentObstacle : public eng::Component {
public:
    bool dependsOnWave = true;
    int minimumLevel = 2;
    bool allBagsCollected = false;
    bool remove = false;
    eng::TemplateRef exploPrefab;
    eng::Handle<eng::Collider> colli;
    eng::Handle<eng::Renderer> rendi;
    eng::Handle<eng::NavMeshObstacle> navObstacle;
    int debugTempCWave = 0;
    float debugTempMultiplier = 0;

    void Start() override;
    void MyUpdate();
    void Show();
    void Hide();
};

class SavePoint : public eng::Component {
public:
    eng::Handle<eng::Transform> respawn;
    bool triggered = false;

    void Awake() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
