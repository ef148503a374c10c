/*
 * Holds the scene-wide ambient and fog values and keeps the render module's set of lights in step
 * with the components. A light is added on enable and removed on disable and on destruction.
 * ClampSettings corrects a light's fields in place; enabling a light does not call it.
 */
#include "engine/render/light.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/render/render_module.h"

namespace eng {

Color RenderSettings::ambientLight;
bool RenderSettings::fog;
FogMode RenderSettings::fogMode;
Color RenderSettings::fogColor;
float RenderSettings::fogDensity;
float RenderSettings::fogStartDistance;
float RenderSettings::fogEndDistance;

void RenderSettings::ResetToDefaults() {
    ambientLight = kDefaultAmbient;
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
}

namespace {
// Sets the defaults during static initialisation. It must stay below the definitions above:
// initialisers in one source file run in order, so one placed later could overwrite these values.
[[maybe_unused]] const bool settingsReady = (RenderSettings::ResetToDefaults(), true);
}

void Light::ClampSettings() {
    // Doubles from 256 while the result still fits: 1000 gives 512, anything under 256 gives 256,
    // and 4096 is the ceiling.
    auto powerOfTwoBelow = [](int v) {
        int p = 256;
        while (p * 2 <= v && p < 4096) p *= 2;
        return p;
    };
    bool changed = false;
    auto fix = [&](auto& field, auto value) {
        if (field != value) { field = value; changed = true; }
    };
    // The negated comparisons also catch NaN, which fails every range test and which std::clamp
    // would not replace.
    if (!(range >= 0)) fix(range, 0.0f);
    if (!(intensity >= 0)) fix(intensity, 0.0f);
    if (!(spotAngle >= 1 && spotAngle <= 179)) fix(spotAngle, std::isnan(spotAngle) ? 30.0f : std::clamp(spotAngle, 1.0f, 179.0f));
    if (!(shadowStrength >= 0 && shadowStrength <= 1))
        fix(shadowStrength, std::isnan(shadowStrength) ? 1.0f : std::clamp(shadowStrength, 0.0f, 1.0f));
    // 0 is left alone because it selects the quality level's size.
    if (shadowResolution != 0 && powerOfTwoBelow(shadowResolution) != shadowResolution)
        fix(shadowResolution, powerOfTwoBelow(shadowResolution));
    if (changed)
        Debug::LogWarning("Light on \"", gameObject()->name(), "\": a setting was out of range and is clamped (range ",
                          range, ", intensity ", intensity, ", spot angle ", spotAngle, ", shadow strength ",
                          shadowStrength, ", shadow resolution ", shadowResolution, ")");
}

// Runs even if the light was never enabled or is already removed.
Light::~Light() { render::RenderModule::get().remove(this); }
void Light::OnEnable() { render::RenderModule::get().add(this); }
void Light::OnDisable() { render::RenderModule::get().remove(this); }

REGISTER_COMPONENT(Light) {
    t.field("type", &Light::type);
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
    t.field("spotAngle", &Light::spotAngle);
    t.field("shadows", &Light::shadows);
    t.field("shadowStrength", &Light::shadowStrength);
    t.field("shadowResolution", &Light::shadowResolution);
}

}  // namespace eng
