/*
 * Switches the camera's image effects on and off from stored options and the quality level. Start
 * reads the quality level once and applies everything; Update then reads the stored options again
 * each frame, so a changed option shows without a reload. Each effect handle may be empty, and its
 * switch is then skipped.
 */
#include "presentation/VideoFXSetting.h"

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "engine/render/screen.h"
#include "game/GameManager.h"

using eng::PlayerPrefs;

REGISTER_COMPONENT(VideoFXSetting) {
    t.field("effect", &VideoFXSetting::effect);
    t.field("tiltShift", &VideoFXSetting::tiltShift);
    t.field("vignette", &VideoFXSetting::vignette);
    t.field("dof", &VideoFXSetting::dof);
    t.field("antialias", &VideoFXSetting::antialias);
    t.field("maxQuality", &VideoFXSetting::maxQuality);
    t.field("currentQuality", &VideoFXSetting::currentQuality);
    t.field("useAA", &VideoFXSetting::useAA);
    t.field("paalla", &VideoFXSetting::paalla);
    t.op("TiltShift", &VideoFXSetting::TiltShift);
    t.op("Efektit", &VideoFXSetting::Efektit);
    t.op("Antialias", &VideoFXSetting::Antialias);
}

namespace {
// A key that was never stored counts as off, as does any value other than 1.
bool flag(const char* key) { return PlayerPrefs::GetInt(key, 0) == 1; }
}  // namespace

void VideoFXSetting::TiltShift(bool on) {
    if (dof) dof->setEnabled(on);
    if (tiltShift) tiltShift->setEnabled(on);
}

void VideoFXSetting::Efektit(bool on) {
    if (effect) effect->setEnabled(on);
    if (vignette) vignette->setEnabled(on);
}

void VideoFXSetting::Antialias(bool on) {
    if (antialias) antialias->setEnabled(on);
}

// Tried from Start and again each frame, because the player's car may not exist yet when the
// camera starts. A focus already set is kept.
void VideoFXSetting::focusOnPlayer() {
    if (!dof || dof->focus) return;
    if (GameManager* gm = GameManager::Instance.get())
        if (eng::Transform* car = gm->getPlayerTransform()) dof->focus = eng::Handle<eng::Transform>(car);
}

void VideoFXSetting::Start() {
    // Levels count from 0, so three names make 2 the highest.
    maxQuality = static_cast<int>(eng::QualitySettings::names().size()) - 1;
    currentQuality = eng::QualitySettings::GetQualityLevel();
    useAA = currentQuality == maxQuality;
    focusOnPlayer();
    TiltShift(flag("TiltShift"));
    Efektit(flag("VideoFX"));
    Antialias(useAA);
}

void VideoFXSetting::Update() {
    focusOnPlayer();
    // Without `effect` the switches stay as Start left them; only the search for a focus goes on.
    if (!effect) return;
    paalla = flag("VideoFX");
    Efektit(paalla);
    TiltShift(flag("TiltShift"));
    // Decided when the camera started: a quality raised since leaves it as it was.
    useAA = maxQuality == currentQuality;
    Antialias(useAA);
}
