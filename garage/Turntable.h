// The shop's and garage's turntable: turns about its vertical axis at a steady pace, in real
// time, so it keeps turning in a menu whatever the time scale.
#pragma once

#include "engine/core/gameobject.h"

class Turntable : public eng::Component {
public:
    float degreesPerSecond = 20;
    void Update() override;
};
