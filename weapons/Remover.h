// Switches its object off once when the round is over. It is re-armed only at its first
// frame, so an object switched on again later stays on.
#pragma once

#include "engine/core/gameobject.h"

class Remover : public eng::Component {
public:
    bool removed = false;

    void Start() override;
    void Update() override;
    void Remove();
};
