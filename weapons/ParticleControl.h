// Holds every particle system on its object and below it silent until "Kaynnista", and
// puts them out again on "Sammuta"; robbery spots light and put out their fires this way.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

namespace eng {
class ParticleSystem;
}

class ParticleControl : public eng::Component {
public:
    float particleRate = 1;
    std::vector<eng::Handle<eng::ParticleSystem>> children;
    std::vector<float> origRates;

    void Awake() override;
    void KeraaTiedot();
    void Sammuta();
    void Kaynnista();
};
