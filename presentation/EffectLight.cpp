/*
 * Drives a light's brightness through hold, fade and flicker, and gives such lights to effects by
 * name. AddFor copies the first matching table row into a new child light and its EffectLight.
 * From then on OnEnable restarts the age, and Update works out the brightness afresh from that
 * age, so nothing is left over from an earlier use.
 */
#include "presentation/EffectLight.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/render/light.h"

using namespace eng;

REGISTER_COMPONENT(EffectLight) {
    t.field("intensity", &EffectLight::intensity);
    t.field("hold", &EffectLight::hold);
    t.field("fade", &EffectLight::fade);
    t.field("flicker", &EffectLight::flicker);
    t.field("myLight", &EffectLight::myLight);
}

void EffectLight::OnEnable() {
    age_ = 0;
    if (Light* l = myLight.get()) l->intensity = intensity;
}

void EffectLight::Update() {
    Light* l = myLight.get();
    if (!l) return;
    age_ += Time::deltaTime();
    // With hold 0.1 and fade 0.7, an age of 0.45 leaves 1 - 0.35 / 0.7 = 0.5. During the hold the
    // quotient is negative and clamps to 0, which means full strength.
    float left = fade > 0 ? 1 - Mathf::Clamp01((age_ - hold) / fade) : 1;
    // Two out-of-step waves read as a flame's unrest rather than a beat.
    float unrest = flicker * 0.5f * (std::sin(age_ * 23.0f) + std::sin(age_ * 37.0f + 1.3f));
    // The flicker factor stays between 1 - 1.5 * flicker and 1 + 0.5 * flicker, so 0.3 gives 0.55
    // to 1.15. A large flicker would take it below zero, hence the floor.
    l->intensity = std::max(0.0f, intensity * left * (1 - flicker * 0.5f + unrest));
}

namespace effectlight {

namespace {

struct Glow {
    const char* prefix;
    Color color;
    float intensity, range, hold, fade, flicker;
};

const Color kFire{1.0f, 0.55f, 0.2f, 1}, kBlue{0.45f, 0.8f, 1.0f, 1}, kMuzzle{1.0f, 0.85f, 0.45f, 1};

// Ranges are for the small size; medium and large effects reach as much further as they are bigger.
const Glow kGlows[] = {
    {"FxFiery", kFire, 4.0f, 7, 0.1f, 0.7f, 0},     {"FxCircular", kBlue, 3.0f, 6, 0.05f, 0.5f, 0},
    {"FxFlash", kMuzzle, 3.0f, 6, 0.03f, 0.07f, 0}, {"FxFire", kFire, 2.0f, 8, 2.0f, 1.2f, 0.3f},
    {"FxFlame", kFire, 1.5f, 5, 0.4f, 0.4f, 0.3f},  {"FxVehicleFire", kFire, 1.5f, 6, 0, 0, 0.35f},
};

}  // namespace

void AddFor(GameObject* root, const std::string& effectName) {
    const float scale = effectName.ends_with("Large") ? 3.0f : effectName.ends_with("Medium") ? 1.8f : 1.0f;
    for (const Glow& g : kGlows) {
        if (effectName.rfind(g.prefix, 0) != 0) continue;
        GameObject* go = GameObject::Create("light");
        go->transform()->SetParent(root->transform(), false);
        go->transform()->setLocalPosition({0, 0, 0.6f * scale});   // the effect's up is its +Z
        auto* l = go->AddComponent<Light>();
        l->type = LightType::Point;
        l->color = g.color;
        l->intensity = g.intensity;
        // Only the reach and the offset grow with size, not the intensity: "FxFieryLarge" gets 7 *
        // 3 = 21.
        l->range = g.range * scale;
        auto* fx = go->AddComponent<EffectLight>();
        fx->intensity = g.intensity;
        fx->hold = g.hold;
        fx->fade = g.fade;
        fx->flicker = g.flicker;
        fx->myLight = Handle<Light>(l);
        return;
    }
}

}  // namespace effectlight
