// A water volume: whatever falls in splashes once; loose objects and wrecks are removed,
// cars are left to drown, and the player's car takes one deadly hit from it.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class Collider;
}

class WaterSplash : public eng::Component {
public:
    eng::TemplateRef splashParticle;
    eng::Handle<eng::Collider> colli;
    bool playerKilled = false;
    // Each object that has fallen in, once, in order of entry.
    std::vector<eng::Handle<eng::GameObject>> veteenPudonneet;

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;
    void RefreshCollider();

private:
    bool fallenIn(const eng::GameObject* go) const;
};
