// A prop set off by a ram (a red fuel barrel): it shows a warning, counts down and blows up.
// Hits bring it down sooner. The explosion template carries its own damage if it is to hurt.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"

namespace eng {
class Rigidbody;
}

class Explodable : public eng::Component {
public:
    int hp = 3;
    bool broken = false;
    bool exploded = false;
    eng::TemplateRef warningPrefab;
    eng::Handle<eng::GameObject> warning;
    eng::TemplateRef explosionPrefab;
    float warningTime = 2.3f;
    float delay = 1.5f;
    bool ignitionDone = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    void GotHit(int damage);
    void Ignition();
    eng::Routine Explode();

private:
    void goOff();
};

// A part that drops when something other than the ground knocks it.
class LinkedCollision : public eng::Component {
public:
    eng::Handle<eng::Rigidbody> linkedRB;
    bool collided = false;

    void Start() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};
