// The older, simpler skid marker for a wheel without a car model behind it: each physics step
// in which its wheel slides, or is braked hard while its tyre slips, it lays a quad from the
// level's skid pool, always joined to the last. No time limit, no round or quality switch.
#pragma once

#include <array>

#include "engine/core/gameobject.h"

namespace eng {
class WheelCollider;
}

class SkidmarkSpawner : public eng::Component {
public:
    eng::Handle<eng::WheelCollider> CorrespondingCollider;
    float markWidth = 0.2f;
    bool skidding = false;
    std::array<eng::Vector3, 2> lastPos{};
    float minSidewaysSlip = 0.4f;
    float minForwardSlip = 0.4f;

    void FixedUpdate() override;

private:
    void SkidMesh(eng::Vector3 skidPos);
};
