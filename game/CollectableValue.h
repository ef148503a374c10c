// A coin on the ground: collectable after a short warm-up, it pays its value when the
// player's car body touches it and goes back to the coin pool.
#pragma once

#include "engine/core/gameobject.h"

class CollectableValue : public eng::Component {
public:
    int value = 4;
    float warmupTime = 0.7f;
    float activationTime = 0;
    bool activated = false;
    bool magnetized = false;  // kept with the coin; nothing reads it

    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider* other) override;

    void SetValue(int arvo) { value = arvo; }
    void Magnetize(eng::Transform*) {}
    void Activate();
    void Collect();

private:
    bool firstRun_ = true;
    void touched(const eng::GameObject* other);
};
