// Keeps a set of result-screen objects hidden until the result counter has run, and again
// after a continue.
#pragma once

#include <vector>

#include "engine/core/gameobject.h"

class CounterPhase : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> hidden;
    bool allDone = false;
    bool extraLifeWasUsed = false;

    void Start() override;
    void Update() override;
    void Visibility(bool status);
};
