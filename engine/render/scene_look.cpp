/*
 * Copies one component's ambient light and fog values into the RenderSettings statics. Start does
 * this through Apply, so a field changed later has no effect until Apply runs again.
 */
#include "engine/render/scene_look.h"

#include "engine/core/register.h"

namespace eng {

// Overwrites each of these settings, fog distances included even when fog is off; the last
// SceneLook applied wins.
void SceneLook::Apply() {
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::fog = fog;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
}

REGISTER_COMPONENT(SceneLook) {
    t.field("ambientLight", &SceneLook::ambientLight);
    t.field("fog", &SceneLook::fog);
    t.field("fogMode", &SceneLook::fogMode);
    t.field("fogColor", &SceneLook::fogColor);
    t.field("fogDensity", &SceneLook::fogDensity);
    t.field("fogStartDistance", &SceneLook::fogStartDistance);
    t.field("fogEndDistance", &SceneLook::fogEndDistance);
    t.op("Apply", &SceneLook::Apply);
}

}  // namespace eng
