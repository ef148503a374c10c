// Screen effects of a camera. A camera that carries any enabled effect draws into an
// offscreen picture first; its effects then run over that picture on the way to the screen.
//
// Two kinds:
// - a post-processing profile (`PostProcessing`): bloom, motion blur, ambient occlusion,
//   chromatic aberration, grain, vignette and colour grading, each on or off with its
//   settings. Named profiles are shared and never changed; a camera that changes its
//   profile works on a copy of its own.
// - image effects, each a component switched by its enabled state: the tape distortion,
//   the vignette with colour fringes, tilt-shift blur, depth of field, antialiasing (FXAA),
//   and the sky gradient behind the scene.
//
// What a camera's effects come to this frame is `PostChain`, worked out the same way with or
// without a window, so headless runs and tests read what would be drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/render/camera.h"

namespace eng {

struct PostProfile {
    struct Bloom { bool enabled = false; float intensity = 0.6f, threshold = 0.75f; } bloom;
    struct MotionBlur { bool enabled = false; float strength = 0.5f; } motionBlur;
    struct AmbientOcclusion { bool enabled = false; float intensity = 0.7f, radius = 0.5f; } ambientOcclusion;
    struct ChromaticAberration { bool enabled = false; float intensity = 0.4f; } chromaticAberration;
    struct Grain { bool enabled = false; float intensity = 0.1f; } grain;
    struct Vignette { bool enabled = false; float intensity = 0.4f, smoothness = 0.5f; } vignette;
    struct ColorGrading {
        bool enabled = false;
        float exposure = 0;     // stops
        float contrast = 1;
        float saturation = 1;
        Color tint{1, 1, 1, 1};  // multiplies the picture
    } colorGrading;
};
using PostProfilePtr = std::shared_ptr<PostProfile>;

// The named profiles scene data refers to.
class PostProfiles {
public:
    static void Register(const std::string& name, const PostProfile& profile);
    // The shared profile of that name, or null.
    static PostProfilePtr Find(const std::string& name);
};

// The camera's post-processing: its profile by name, resolved when the component wakes.
class PostProcessing : public Component {
public:
    std::string profileName;
    PostProfilePtr profile;  // null: no profile

    std::string passes() const;  // the camera's passes this frame, as `PostChain::names`
    void Awake() override;
};

// The picture breaking up like a worn video tape: screen lines, tape noise, colour bleed,
// signal noise and a wobble of the lines ("signal tweak").
class TapeDistortion : public Component {
public:
    float screenLines = 240;
    bool tapeNoise = false;
    float tapeNoiseAmount = 0.64f;
    bool colorBleed = false;
    bool signalNoise = false;
    bool signalTweak = false;

    std::string passes() const;
};

// Darker corners with colour fringes towards them.
class VignetteAberration : public Component {
public:
    float vignette = 0.3f;
    float aberration = 0.25f;
};

// A sharp band across the middle of the picture, blurred above and below it.
class TiltShiftBlur : public Component {
public:
    float blurArea = 0.35f;  // half the height of the sharp band, a fraction of the picture
    float maxBlur = 1;
};

// Sharp at the focus object's distance, blurred nearer and farther.
class DepthOfField : public Component {
public:
    Handle<Transform> focus;
    float focalSize = 8;    // metres around the focus distance that stay sharp
    float aperture = 0.6f;  // how fast the blur grows beyond them
};

// Smooths stair-stepped edges (FXAA).
class Antialiasing : public Component {};

// Fills what the scene leaves empty with a sky: `horizon` at eye height, the camera's
// background colour a little above it, `zenith` overhead.
class SkyGradient : public Component {
public:
    Color horizon{0.8f, 0.85f, 0.9f, 1};
    Color zenith{0.25f, 0.45f, 0.75f, 1};
};

// One camera's effects this frame, in the order they run.
struct PostChain {
    bool sky = false;
    Color skyHorizon, skyMiddle, skyZenith;
    bool ambientOcclusion = false;
    float aoIntensity = 0, aoRadius = 0;
    bool depthOfField = false;
    float focusDistance = 0, focalSize = 0, aperture = 0;
    bool tiltShift = false;
    float tiltArea = 0, tiltBlur = 0;
    bool motionBlur = false;
    float motionStrength = 0;
    bool fxaa = false;
    bool bloom = false;
    float bloomIntensity = 0, bloomThreshold = 0;
    bool colorGrading = false;
    float exposure = 0, contrast = 1, saturation = 1;
    Color tint{1, 1, 1, 1};
    bool chromaticAberration = false;
    float aberration = 0;
    bool vignette = false;
    float vignetteIntensity = 0, vignetteSmoothness = 0;
    bool grain = false;
    float grainIntensity = 0;
    bool tape = false;
    float screenLines = 240, tapeNoiseAmount = 0;
    bool tapeNoise = false, colorBleed = false, signalNoise = false, signalTweak = false;

    bool any() const {
        return sky || ambientOcclusion || depthOfField || tiltShift || motionBlur || fxaa || bloom || colorGrading ||
               chromaticAberration || vignette || grain || tape;
    }
    // The names of the passes that are on, in order, comma-separated ("" for none).
    std::string names() const;
};

// The effects `camera` runs this frame.
PostChain CameraPostChain(const Camera& camera);

namespace render {

// The GL side of the effects; absent in headless runs.
class PostBackend {
public:
    virtual ~PostBackend() = default;
    // Before the camera draws: its picture goes offscreen. True when the background (the
    // sky) is already drawn there, so the camera clears depth only.
    virtual bool begin(Camera* camera, const PostChain& chain) = 0;
    // After it: the passes run and the result goes to the screen.
    virtual void end(Camera* camera, const PostChain& chain) = 0;
};

}  // namespace render

}  // namespace eng
