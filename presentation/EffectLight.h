// The light an effect throws on what is round it: an explosion's flash, a muzzle flash, the
// flicker of a fire. Each time the effect is switched on (pooled effects are used again and
// again) the light starts at full `intensity`, holds for `hold` seconds and dies away over
// `fade`; with `fade` 0 it stays, flickering by `flicker` (a share of the intensity).
#pragma once

#include <string>

#include "engine/core/gameobject.h"

namespace eng {
class Light;
}

class EffectLight : public eng::Component {
public:
    float intensity = 3;
    float hold = 0.05f;
    float fade = 0.4f;
    float flicker = 0;
    eng::Handle<eng::Light> myLight;

    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
};

namespace effectlight {
// Gives an effect template its light when its name is one that glows (fireballs, blue blasts,
// muzzle flashes, fires and flames), reaching further for its "Medium" and "Large" sizes.
void AddFor(eng::GameObject* root, const std::string& effectName);
}  // namespace effectlight
