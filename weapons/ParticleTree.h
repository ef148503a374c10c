// Restarts a pooled effect cleanly on every reuse: the particles of its last life are
// cleared and the whole tree plays again from the start.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

namespace eng {
class ParticleSystem;
}

class ParticleTree : public eng::Component {
public:
    eng::Handle<eng::ParticleSystem> psParent;
    std::vector<eng::Handle<eng::ParticleSystem>> psChildren;

    void OnEnable() override;
    void JustParent();
    // Every system below the object jumps to the end of its first cycle and plays on.
    void EachChild();
};
