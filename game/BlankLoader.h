// The one component of "blankLoader": silences the last scene's sounds and loads the scene
// stored under "NextLevel".
#pragma once

#include "engine/core/gameobject.h"

class BlankLoader : public eng::Component {
public:
    void Awake() override;
    void DelayLoad();
};
