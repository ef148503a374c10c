// Shows its object only in the first round after a level was entered through the loading
// scene: a retry after a result hides it.
#pragma once

#include "engine/core/gameobject.h"

class FirstRunOnly : public eng::Component {
public:
    void Start() override;
};
