// The small people parts: a homing mover (`Civilian`) that turns its body toward a target
// and pushes it forward each physics step; a money penalty (`CivilianDeath`) charged each
// time its object comes alive; an arrest marker (`PoliceArrest`) that only leaves an
// inactive copy of its symbol behind.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

namespace eng {
class Rigidbody;
}  // namespace eng

class Civilian : public eng::Component {
public:
    eng::Handle<eng::Transform> target;
    eng::Handle<eng::Rigidbody> rb;
    float speed = 5;
    float turnSpeed = 5;

    void Start() override;
    void FixedUpdate() override;
};

// A death effect charges every time it is shown, a pooled one each showing.
class CivilianDeath : public eng::Component {
public:
    int moneyPenalty = 50;
    void OnEnable() override;
};

// Leaves an inactive copy of its arrest symbol under its object and removes itself.
class PoliceArrest : public eng::Component {
public:
    eng::TemplateRef arrestSymbol;
    eng::Handle<eng::GameObject> arrestPrefab;
    float radius = 3;
    float minSpeed = 25;
    float frequency = 1;
    bool nearEnemy = false, nearEnemyCheck = false;

    void Start() override;
};
