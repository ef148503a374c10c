// A raider on foot by the nest: idles on its spot; its run clip gets a speed of its own so
// that a group never runs in step.
#pragma once

#include <string>

#include "engine/core/gameobject.h"

namespace eng {
class Animation;
class NavMeshAgent;
class ParticleSystem;
}  // namespace eng

class Raider : public eng::Component {
public:
    eng::Handle<eng::Animation> anim;
    std::string idleAnim = "driver_idle";
    std::string runAnim = "driver_run";
    eng::Handle<eng::Transform> target;
    bool moving = false;
    eng::Handle<eng::ParticleSystem> particles;

    void GetHim(eng::GameObject* player);
    void Start() override;
};

// A test rig: its agent heads for its target every frame.
class navigaattori : public eng::Component {
public:
    eng::Handle<eng::NavMeshAgent> navigator;
    eng::Handle<eng::Transform> target;
    void Update() override;
};
