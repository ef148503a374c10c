// A scene's look as scene data gives it: ambient light and fog, applied to RenderSettings
// before the scene's first frame, so each map carries its own.
#pragma once

#include "engine/render/light.h"

namespace eng {

class SceneLook : public Component {
public:
    Color ambientLight = RenderSettings::kDefaultAmbient;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;

    void Apply();
    void Start() override { Apply(); }
};

}  // namespace eng
