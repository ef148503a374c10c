// In "title": when the round object is missing, goes back to "preload" to make it, at most
// twice per count cycle; the count lives in the settings store across runs.
#pragma once

#include "engine/core/gameobject.h"

class Preloader : public eng::Component {
public:
    int maxCycles = 3;

    void Awake() override;
};
