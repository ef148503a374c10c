#include "engine/render/light.h"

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
[[maybe_unused]] const bool settingsReady = (RenderSettings::ResetToDefaults(), true);
}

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
}

}  // namespace eng
