// Keeps its object across every later scene change.
#pragma once

#include "engine/core/gameobject.h"

class DontDestroy : public eng::Component {
public:
    void Awake() override { eng::DontDestroyOnLoad(gameObject()); }
};
