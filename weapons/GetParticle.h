// Each time it is switched on, puts a dust cloud from the effect pool where it stands.
#pragma once

#include "engine/core/gameobject.h"

class GetParticle : public eng::Component {
public:
    int mySize = 0;
    void OnEnable() override;
};
