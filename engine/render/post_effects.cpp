/*
 * Gathers the effect components on a camera's object into one flat `PostChain`, built afresh on
 * each call. Named profiles sit in a single map, and `PostProcessing` looks its name up in
 * `Awake`, so a profile has to be registered before the component wakes. `CameraPostChain` reads
 * the profile first and the separate components after it, because the fringed vignette builds on
 * values the profile may have set. The registrations near the end tie field names to members and
 * offer the resulting pass list as a readout.
 */
#include "engine/render/post_effects.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/register.h"

namespace eng {

namespace {

// Being a local static, the map is built on first use, so a `Register` call from another file's
// static initialiser already finds it ready.
std::unordered_map<std::string, PostProfilePtr>& profiles() {
    static std::unordered_map<std::string, PostProfilePtr> map;
    return map;
}

// Folds "not there" and "switched off" into null, so callers need one test. It asks the
// component's own `enabled()`, not whether the object is active.
template <class T>
const T* enabledOn(const GameObject* go) {
    const T* c = go->GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// The passes of the camera on the same object, for the headless runner's readouts.
std::string passesOf(const Component* c) {
    // An object without a camera gives the same empty text as a camera with no passes on.
    const Camera* cam = c->gameObject()->GetComponent<Camera>();
    return cam ? CameraPostChain(*cam).names() : std::string();
}

}  // namespace

// Stores a copy, so later edits to the caller's profile do not reach it. Registering a name again
// puts a new object in the map; components that resolved the name earlier keep the old one alive
// through their pointer.
void PostProfiles::Register(const std::string& name, const PostProfile& profile) {
    profiles()[name] = std::make_shared<PostProfile>(profile);
}

// Hands out the stored object itself, not a copy: a write through the pointer shows on each camera
// that holds it.
PostProfilePtr PostProfiles::Find(const std::string& name) {
    auto it = profiles().find(name);
    return it == profiles().end() ? nullptr : it->second;
}

// A profile set from code before waking wins over the name. An empty name quietly means no
// profile; a name that is not found gives a warning.
void PostProcessing::Awake() {
    if (profile || profileName.empty()) return;
    profile = PostProfiles::Find(profileName);
    if (!profile) Debug::LogWarning("PostProcessing: no profile named \"", profileName, "\"; the camera runs without one");
}

std::string PostChain::names() const {
    std::string out;
    // The comma goes in front of each name but the first, so sky and bloom alone give "sky,bloom".
    auto add = [&out](bool on, const char* name) {
        if (!on) return;
        if (!out.empty()) out += ",";
        out += name;
    };
    // The order of these calls is the order in the text, so moving one changes what readers of the
    // string get.
    add(sky, "sky");
    add(ambientOcclusion, "ambientOcclusion");
    add(depthOfField, "depthOfField");
    add(tiltShift, "tiltShift");
    add(motionBlur, "motionBlur");
    add(fxaa, "fxaa");
    add(bloom, "bloom");
    add(colorGrading, "colorGrading");
    add(chromaticAberration, "chromaticAberration");
    add(vignette, "vignette");
    add(grain, "grain");
    add(tape, "tape");
    return out;
}

PostChain CameraPostChain(const Camera& camera) {
    PostChain c;
    const GameObject* go = camera.gameObject();
    if (const auto* sky = enabledOn<SkyGradient>(go)) {
        c.sky = true;
        c.skyHorizon = sky->horizon;
        c.skyMiddle = camera.backgroundColor;
        c.skyZenith = sky->zenith;
    }
    if (const auto* pp = enabledOn<PostProcessing>(go); pp && pp->profile) {
        const PostProfile& p = *pp->profile;
        // Needs a perspective camera, as do motion blur and depth of field below: with an
        // orthographic one the flag stays false whatever the component or profile says.
        c.ambientOcclusion = p.ambientOcclusion.enabled && !camera.orthographic;
        c.aoIntensity = p.ambientOcclusion.intensity;
        c.aoRadius = p.ambientOcclusion.radius;
        c.motionBlur = p.motionBlur.enabled && !camera.orthographic;
        c.motionStrength = p.motionBlur.strength;
        c.bloom = p.bloom.enabled;
        c.bloomIntensity = p.bloom.intensity;
        c.bloomThreshold = p.bloom.threshold;
        c.colorGrading = p.colorGrading.enabled;
        c.exposure = p.colorGrading.exposure;
        c.contrast = p.colorGrading.contrast;
        c.saturation = p.colorGrading.saturation;
        c.tint = p.colorGrading.tint;
        c.chromaticAberration = p.chromaticAberration.enabled;
        c.aberration = p.chromaticAberration.intensity;
        c.vignette = p.vignette.enabled;
        c.vignetteIntensity = p.vignette.intensity;
        c.vignetteSmoothness = p.vignette.smoothness;
        c.grain = p.grain.enabled;
        c.grainIntensity = p.grain.intensity;
    }
    // Without a focus object there is no distance to measure, so the pass stays off even though
    // the component is enabled.
    if (const auto* dof = enabledOn<DepthOfField>(go); dof && dof->focus && !camera.orthographic) {
        c.depthOfField = true;
        // Straight-line distance, not depth along the view: a camera at the origin and a focus at
        // (3, 0, 4) give 5.
        c.focusDistance = (dof->focus->position() - camera.transform()->position()).magnitude();
        c.focalSize = dof->focalSize;
        c.aperture = dof->aperture;
    }
    if (const auto* tilt = enabledOn<TiltShiftBlur>(go)) {
        c.tiltShift = true;
        c.tiltArea = tilt->blurArea;
        c.tiltBlur = tilt->maxBlur;
    }
    c.fxaa = enabledOn<Antialiasing>(go) != nullptr;
    // The fringed vignette adds to the profile's own, should a camera carry both.
    if (const auto* va = enabledOn<VignetteAberration>(go)) {
        c.vignette = true;
        c.vignetteIntensity += va->vignette;
        // With no profile the smoothness is still 0 here, and 0.5 takes its place; a positive
        // value from the profile is kept.
        c.vignetteSmoothness = c.vignetteSmoothness > 0 ? c.vignetteSmoothness : 0.5f;
        c.chromaticAberration = true;
        c.aberration += va->aberration;
    }
    if (const auto* tape = enabledOn<TapeDistortion>(go)) {
        c.tape = true;
        c.screenLines = tape->screenLines;
        c.tapeNoise = tape->tapeNoise;
        c.tapeNoiseAmount = tape->tapeNoiseAmount;
        c.colorBleed = tape->colorBleed;
        c.signalNoise = tape->signalNoise;
        c.signalTweak = tape->signalTweak;
    }
    return c;
}

REGISTER_COMPONENT(PostProcessing) {
    // The name is bound here, not the pointer. `Awake` turns it into a profile, so changing the
    // name after that does not by itself switch profiles.
    t.field("profile", &PostProcessing::profileName);
    t.readout("passes", &PostProcessing::passes);
}

REGISTER_COMPONENT(TapeDistortion) {
    t.field("screenLines", &TapeDistortion::screenLines);
    t.field("tapeNoise", &TapeDistortion::tapeNoise);
    t.field("tapeNoiseAmount", &TapeDistortion::tapeNoiseAmount);
    t.field("colorBleed", &TapeDistortion::colorBleed);
    t.field("signalNoise", &TapeDistortion::signalNoise);
    t.field("signalTweak", &TapeDistortion::signalTweak);
    t.readout("passes", &TapeDistortion::passes);
}

REGISTER_COMPONENT(VignetteAberration) {
    t.field("vignette", &VignetteAberration::vignette);
    t.field("aberration", &VignetteAberration::aberration);
}

REGISTER_COMPONENT(TiltShiftBlur) {
    t.field("blurArea", &TiltShiftBlur::blurArea);
    t.field("maxBlur", &TiltShiftBlur::maxBlur);
}

REGISTER_COMPONENT(DepthOfField) {
    t.field("focus", &DepthOfField::focus);
    t.field("focalSize", &DepthOfField::focalSize);
    t.field("aperture", &DepthOfField::aperture);
}

// Has no settings: being present and enabled is all `CameraPostChain` looks at.
REGISTER_COMPONENT(Antialiasing) {}

REGISTER_COMPONENT(SkyGradient) {
    t.field("horizon", &SkyGradient::horizon);
    t.field("zenith", &SkyGradient::zenith);
}

// Reports the whole camera's chain, not just this component's share, so both `passes` readouts
// agree on the same object.
std::string PostProcessing::passes() const { return passesOf(this); }
std::string TapeDistortion::passes() const { return passesOf(this); }

}  // namespace eng
