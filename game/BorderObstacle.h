// The edges of the playable area. A border volume takes the player's car out of its driver's
// hands and pulls it back towards where it came in, harder the longer it stays; a turn-back
// edge warns the player, or turns the car round and holds its brakes for a moment.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Rigidbody;
}

class BorderObstacle : public eng::Component {
public:
    float force = 2;
    float initForce = 2;
    float repel = 50;
    float rotForce = 0.4f;
    eng::Handle<eng::Transform> snowdust;
    eng::Handle<eng::GameObject> player;
    eng::Handle<eng::Rigidbody> playerRb;
    eng::Vector3 enterPoint;
    float playerSpentTimeInTrigger = 0;
    eng::Vector3 exitDirection;

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

private:
    void moveDust(eng::Transform* to);
};

class TurnBack : public eng::Component {
public:
    bool warningOnly = true;
    float moveSpeed = 20;
    float rotSpeed = 4;

    void OnTriggerStay(eng::Collider* other) override;
    void Move(eng::Transform* other, eng::Vector3 wantedDir);
};
