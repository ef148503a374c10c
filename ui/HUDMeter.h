// A row of hit-point markers, one per maximum hit point, refreshed while the car is hurt.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

class HUDMeter : public eng::Component {
public:
    eng::TemplateRef marker;
    int count = 0;
    float padding = 0.4f;
    std::vector<eng::Handle<eng::GameObject>> markers;
    bool onlyChase = true;

    void Start() override;
    void Update() override;
};
