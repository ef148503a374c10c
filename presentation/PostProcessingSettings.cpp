/*
 * Fits the camera's picture to the map and to the player's stored options. The map's component
 * puts a shared profile on the camera; the settings components then work on one private copy of
 * it, which copyProfile makes on first need, so the shared profiles found by name are not altered
 * by the options. Each writes different effects into that copy, either once or, with useUpdate,
 * every frame. The order matters: a copy taken before the map's profile is chosen would hold the
 * wrong base.
 */
#include "presentation/PostProcessingSettings.h"

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "game/MySceneLoader.h"

using eng::PlayerPrefs;
using eng::PostProcessing;

REGISTER_COMPONENT(PostProcessingByLevel) { t.field("profiles", &PostProcessingByLevel::profiles); }

REGISTER_COMPONENT(PostProcessingUserSettings) {
    t.field("useUpdate", &PostProcessingUserSettings::useUpdate);
    t.op("DisableMotionBlur", &PostProcessingUserSettings::DisableMotionBlur);
}

REGISTER_COMPONENT(PostProcessingUserSettings2) { t.field("useUpdate", &PostProcessingUserSettings2::useUpdate); }

REGISTER_COMPONENT(PostProcessingUserSettings3) {}

REGISTER_COMPONENT(LevelSkyColor) {
    t.field("myCam", &LevelSkyColor::myCam);
    t.field("skyColor", &LevelSkyColor::skyColor);
}

REGISTER_COMPONENT(LightSettingDebug) { t.field("lights", &LightSettingDebug::lights); }

namespace {

constexpr size_t kMaps = 5;

// Exactly 1 counts as on; a stored 2 reads as off, just like a missing key.
bool flag(const char* key) { return PlayerPrefs::GetInt(key, 0) == 1; }

// The camera's post-processing when it has a profile, else null.
PostProcessing* withProfile(const eng::Component* c) {
    PostProcessing* pp = c->gameObject()->GetComponent<PostProcessing>();
    // A null profile gets one more chance through a direct Awake, and is tested again below before
    // the pointer is handed out.
    if (pp && !pp->profile) pp->Awake();
    return pp && pp->profile ? pp : nullptr;
}

// The camera's own copy of its profile, made once and shared by the settings components of
// the camera; false without a profile.
bool copyProfile(const eng::Component* c, eng::PostProfilePtr& copy) {
    PostProcessing* pp = withProfile(c);
    if (!pp) return false;
    // Being the very object registered under profileName means no copy has been made yet. A second
    // settings component finds a different pointer here and joins the existing copy; copying again
    // would leave the first one writing to a profile the camera no longer uses.
    if (pp->profile == eng::PostProfiles::Find(pp->profileName)) pp->profile = std::make_shared<eng::PostProfile>(*pp->profile);
    copy = pp->profile;
    return true;
}

// The six option-driven effects of the copy: with `all` each follows its flag; otherwise
// each follows its flag only where the camera's shared profile has it on.
void applyOptions(const eng::Component* c, eng::PostProfile& p, bool all) {
    const PostProcessing* pp = c->gameObject()->GetComponent<PostProcessing>();
    const eng::PostProfilePtr shared = pp ? eng::PostProfiles::Find(pp->profileName) : nullptr;
    // The map's wish is read from the shared profile, since an earlier call may have switched an
    // effect off in the copy, and reading that back would keep it off for good. Without a shared
    // profile the copy itself is asked.
    const eng::PostProfile& from = shared ? *shared : p;
    // With bloom off in the profile and its flag at 1, bloom stays off when `all` is false and
    // comes on when it is true. A flag at 0 turns it off either way.
    auto set = [all](bool& on, bool profileOn, const char* key) { on = (all || profileOn) && flag(key); };
    set(p.motionBlur.enabled, from.motionBlur.enabled, "MotionBlur");
    set(p.bloom.enabled, from.bloom.enabled, "Bloom");
    set(p.ambientOcclusion.enabled, from.ambientOcclusion.enabled, "AmbientOcclusion");
    set(p.chromaticAberration.enabled, from.chromaticAberration.enabled, "ChromaticAberration");
    set(p.grain.enabled, from.grain.enabled, "Noise");
    set(p.vignette.enabled, from.vignette.enabled, "Vignette");
}

}  // namespace

int MapLookIndex(const std::string& scene) {
    static const char* const maps[kMaps] = {"desert", "winter", "peaks", "dtroit", "vegas"};
    // The match is exact, so "winter" gives 1 and "Winter" gives 0. The result stays below kMaps,
    // which lets callers index a list once they have checked that it holds five entries.
    for (size_t i = 0; i < kMaps; ++i)
        if (scene == maps[i]) return static_cast<int>(i);
    return 0;
}

void PostProcessingByLevel::OnEnable() {
    PostProcessing* pp = withProfile(this);
    if (!pp) {
        setEnabled(false);
        return;
    }
    // A list with fewer than five names is ignored as a whole, and the camera keeps the profile it
    // has.
    if (profiles.size() < kMaps) return;
    const std::string& name = profiles[static_cast<size_t>(MapLookIndex(MySceneLoader::loadedLevelName()))];
    // A camera already on that profile keeps it: it may be a copy the options changed.
    if (name == pp->profileName) return;
    // Profile and name change together, because copyProfile and applyOptions look up the shared
    // profile by that name. An unknown name changes neither.
    if (eng::PostProfilePtr p = eng::PostProfiles::Find(name)) {
        pp->profile = p;
        pp->profileName = name;
    }
}

void PostProcessingUserSettings::OnEnable() {
    if (!copyProfile(this, m_Profile)) {
        setEnabled(false);
        return;
    }
    applyOptions(this, *m_Profile, false);
}

void PostProcessingUserSettings::Update() {
    // Here the flags alone decide, so an effect that the map's profile leaves off can come on.
    if (useUpdate && m_Profile) applyOptions(this, *m_Profile, true);
}

// Lasts until the options are next applied: with useUpdate set and "MotionBlur" at 1, the next
// Update turns the blur on again.
void PostProcessingUserSettings::DisableMotionBlur() {
    if (m_Profile) m_Profile->motionBlur.enabled = false;
}

void PostProcessingUserSettings2::Awake() {
    if (!copyProfile(this, m_Profile)) {
        setEnabled(false);
        return;
    }
    // Colour grading follows its flag alone, whatever the map's profile says.
    m_Profile->colorGrading.enabled = flag("ColorGrading");
}

void PostProcessingUserSettings2::Update() {
    if (useUpdate && m_Profile) m_Profile->colorGrading.enabled = flag("ColorGrading");
}

void PostProcessingUserSettings3::Awake() {
    PostProcessing* pp = withProfile(this);
    if (!pp) {
        setEnabled(false);
        return;
    }
    m_Profile = pp->profile;
    // Any quality of 1 or more keeps the effects; at 0 both the post-processing and this
    // component, which then has no further work, are destroyed.
    if (PlayerPrefs::GetInt("SetQuality", 0) > 0) return;
    eng::Destroy(pp);
    eng::Destroy(this);
}

void LevelSkyColor::Awake() {
    if (!myCam) myCam = eng::Handle<eng::Camera>(gameObject()->GetComponent<eng::Camera>());
    // Fewer than five colours leave the camera's background as it was.
    if (!myCam || skyColor.size() < kMaps) return;
    myCam->backgroundColor = skyColor[static_cast<size_t>(MapLookIndex(MySceneLoader::loadedLevelName()))];
}

void LightSettingDebug::Update() {
    const bool on = flag("CarLights");
    for (auto& l : lights)
        if (l) l->setEnabled(on);
}
