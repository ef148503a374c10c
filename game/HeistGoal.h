// The getaway goal: lets the crew out and pays when the car arrives with a crew on board,
// then lifts itself out of reach until the next getaway moves it.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class SphereCollider;
}

class HeistGoal : public eng::Component {
public:
    eng::Handle<eng::SphereCollider> myTrigger;
    float myTriggerStartRadius = 24;
    eng::TemplateRef robber;
    float area = 2.7f;
    float heightOffset = 3;

    void OnEnable() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void ExitRobbers();
};
