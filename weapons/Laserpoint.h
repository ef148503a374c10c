// A laser pointer line, shown along its forward axis while its alert holds.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/layers.h"

namespace eng {
class LineRenderer;
}

class Laserpoint : public eng::Component {
public:
    enum class AlertMode : int { always = 0, raiders = 1, cops = 2 };

    AlertMode alertMode = AlertMode::always;
    eng::Handle<eng::LineRenderer> lineRenderer;
    uint32_t mask = eng::LayerMask::Everything;
    int distance = 99;

    void Start() override { HideLaser(); }
    void Update() override;
    void HideLaser();
    bool isAlerted() const;
    void DrawLaser(eng::Vector3 dir);
};
