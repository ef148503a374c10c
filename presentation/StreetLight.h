// A street light's lamp. Most street lights stand dark (only `percent` of them keep their
// lamp); on the dark maps, with car lights on in the settings, a kept lamp lights the road
// under it with a copy of `lightPrefab`. A lamp whose pole has broken goes out.
#pragma once

#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/templates.h"

class Breakable;

class StreetLight : public eng::Component {
public:
    eng::Handle<Breakable> myRoot;
    eng::TemplateRef lightPrefab;
    float percent = 0.2f;

    // The maps played at night.
    static bool IsDarkMap(const std::string& level);

    void Start() override;
    void Update() override;
};

namespace streetlight {
// The glow every street light's `lightPrefab` names: a warm cone down onto the road.
constexpr const char* kGlowTemplate = "StreetLightGlow";
}  // namespace streetlight
