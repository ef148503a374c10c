// The first-launch resolution step: a large screen starts at 960 pixels wide; "preload"
// follows 5 s after the scene starts.
#pragma once

#include "engine/core/gameobject.h"

class ResolutionPreset : public eng::Component {
public:
    void Start() override;
    void Onwards();
};
