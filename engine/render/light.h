// Lights and the scene-wide look. The renderer lights with the brightest enabled
// directional light (which casts the sun's shadows when its `shadows` asks) plus the ambient
// colour, and applies fog by distance.
#pragma once

#include "engine/core/gameobject.h"

namespace eng {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;   // 0: the shadow takes none of the light away
    int shadowResolution = 0;      // texels a side of the shadow map; 0: the quality level's

    // Brings values from data into range (no negative range or intensity, a shadow map
    // size that is a power of two), with one log line when something changed.
    void ClampSettings();

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The scene-wide look: ambient light and fog. Reset with the engine.
struct RenderSettings {
    static constexpr Color kDefaultAmbient{0.212f, 0.227f, 0.259f, 1};
    static Color ambientLight;
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    static void ResetToDefaults();
};

}  // namespace eng
