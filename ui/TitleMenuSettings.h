// Tidies the round and map state when the title menu starts: a round left by the pause
// panel's QUIT is still paused with time stopped and its click lock running, and a map that
// is not owned (or a test level) must not stay the map choice.
#pragma once

#include "engine/core/gameobject.h"

class TitleMenuSettings : public eng::Component {
public:
    void Awake() override;
};
