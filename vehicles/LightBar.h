// The police light bar: its red and blue halves flash in turn.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {
class Renderer;
}

class LightBar : public eng::Component {
public:
    eng::Handle<eng::Renderer> red;
    eng::Handle<eng::Renderer> blue;
    float period = 0.5f;  // one red and one blue flash

    void Update() override;
};
