// A shuttle train: drives straight ahead from its start at a fixed speed with a random
// number of its wagons, and jumps back to the start every 45 s, or when it runs into a
// trigger on one of its `mask` layers, with a new length and a slightly changed speed.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

namespace eng {
class AudioSource;
class Rigidbody;
}  // namespace eng

class TrainControl : public eng::Component {
public:
    int speed = 10;
    std::vector<eng::Handle<eng::GameObject>> vaunut;
    uint32_t mask = 0xFFFFFFFFu;
    eng::Handle<eng::AudioSource> myAudio;
    int initSpeed = 10;
    eng::Vector3 startPos;
    float resetDuration = 45;
    float resetAtTime = 10;
    eng::Handle<eng::Rigidbody> rb;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;

    void Return();
    // Switches on 1 to (wagons - 1) of the wagons, in order.
    void RandomLength();
};
