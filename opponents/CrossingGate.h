// The barriers of a level crossing: their booms swing down while the crossing's bell has
// rung for a train (until the bell may ring again) and back up once it falls quiet.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

class TrainWarningAudio;

class CrossingGate : public eng::Component {
public:
    eng::Handle<TrainWarningAudio> bell;
    // Each boom turns about its own z axis: 0 lies across the road, `raisedAngle` stands up.
    std::vector<eng::Handle<eng::Transform>> booms;
    float raisedAngle = 80;
    float swingSpeed = 40;  // degrees a second
    float angle = 80;       // where the booms stand now

    void Start() override;
    void Update() override;

    bool Lowered() const;
};
