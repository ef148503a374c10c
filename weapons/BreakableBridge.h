// A wooden bridge that gives way under a load: the player's car in its trigger, or a load
// (layer 19) resting on its deck, for 2 s in all. Frozen in place until then; once broken
// the deck falls loose.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Rigidbody;
}

class BreakableBridge : public eng::Component {
public:
    static constexpr float kLoadTime = 2.0f;

    eng::Handle<eng::Rigidbody> rb;
    bool broken = false;
    float collisionTime = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionStay(const eng::Collision& collision) override;
    void OnCollisionExit(const eng::Collision& collision) override;

    void ManualCollision();

    // Loads on the bridge now: the count goes back to 0 only once the last one has left.
    int loads() const { return loads_; }

private:
    void carry();
    void leave();
    void giveWay();
    int loads_ = 0;
};
