// Each time it is switched on, puts a sparkle from the effect pool where it stands.
#pragma once

#include "engine/core/gameobject.h"

class PooledParticle : public eng::Component {
public:
    int size = 0;
    void OnEnable() override;
};
