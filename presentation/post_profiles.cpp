// The post-processing profile of each map, so that its picture carries the map's mood: a
// warm haze on the desert, cold and soft on winter, clear and bright in the peaks, a smoky
// evening in Motor Bay and glowing neon in Golden Sands. Every effect is on in the profiles;
// the player's video options decide which of them run.
#include "engine/render/post_effects.h"

namespace {

eng::PostProfile profile(float bloom, float threshold, float exposure, float contrast, float saturation, eng::Color tint,
                         float vignette, float grain, float aberration) {
    eng::PostProfile p;
    p.bloom = {true, bloom, threshold};
    p.motionBlur = {true, 0.5f};
    p.ambientOcclusion = {true, 0.7f, 0.6f};
    p.chromaticAberration = {true, aberration};
    p.grain = {true, grain};
    p.vignette = {true, vignette, 0.5f};
    p.colorGrading = {true, exposure, contrast, saturation, tint};
    return p;
}

const bool registered = [] {
    eng::PostProfiles::Register("desert", profile(0.5f, 0.8f, 0.05f, 1.08f, 1.1f, {1.06f, 1.0f, 0.9f, 1}, 0.35f, 0.06f, 0.3f));
    eng::PostProfiles::Register("winter", profile(0.7f, 0.75f, 0.1f, 1.0f, 0.85f, {0.93f, 0.98f, 1.08f, 1}, 0.35f, 0.05f, 0.25f));
    eng::PostProfiles::Register("peaks", profile(0.4f, 0.85f, 0.0f, 1.05f, 1.2f, {1.0f, 1.02f, 1.0f, 1}, 0.3f, 0.04f, 0.25f));
    eng::PostProfiles::Register("dtroit", profile(0.8f, 0.6f, -0.1f, 1.15f, 0.9f, {1.08f, 0.96f, 0.86f, 1}, 0.45f, 0.1f, 0.35f));
    eng::PostProfiles::Register("vegas", profile(1.0f, 0.5f, 0.0f, 1.1f, 1.3f, {1.0f, 0.95f, 1.05f, 1}, 0.4f, 0.06f, 0.5f));
    eng::PostProfiles::Register("menu", profile(0.5f, 0.7f, 0.0f, 1.05f, 1.1f, {1, 1, 1, 1}, 0.45f, 0.05f, 0.3f));
    return true;
}();

}  // namespace
