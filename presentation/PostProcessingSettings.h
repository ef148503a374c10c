// The camera's post-processing as the player's video options and the map want it. The
// option flags live in the settings store (1 on, 0 or missing off).
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/post_effects.h"

// "desert" 0, "winter" 1, "peaks" 2, "dtroit" 3, "vegas" 4; any other scene 0.
int MapLookIndex(const std::string& sceneName);

// Chooses the camera's profile by map, each time it is enabled. Put before the user settings
// on the camera, so that they copy the map's profile.
class PostProcessingByLevel : public eng::Component {
public:
    std::vector<std::string> profiles;  // profile names, one per map index

    void OnEnable() override;
};

// Motion blur, bloom, ambient occlusion, chromatic aberration, grain and vignette of the
// camera's own copy of its profile, by the options.
class PostProcessingUserSettings : public eng::Component {
public:
    eng::PostProfilePtr m_Profile;
    bool useUpdate = false;

    void DisableMotionBlur();
    void OnEnable() override;
    void Update() override;
};

// Colour grading by the option "ColorGrading".
class PostProcessingUserSettings2 : public eng::Component {
public:
    eng::PostProfilePtr m_Profile;
    bool useUpdate = false;

    void Awake() override;
    void Update() override;
};

// Takes post-processing off the camera at the lowest quality ("SetQuality" 0 or missing).
class PostProcessingUserSettings3 : public eng::Component {
public:
    eng::PostProfilePtr m_Profile;

    void Awake() override;
};

// The camera's background colour by map.
class LevelSkyColor : public eng::Component {
public:
    eng::Handle<eng::Camera> myCam;
    std::vector<eng::Color> skyColor;

    void Awake() override;
};

// Lights that follow the option "CarLights".
class LightSettingDebug : public eng::Component {
public:
    std::vector<eng::Handle<eng::Light>> lights;

    void Update() override;
};
