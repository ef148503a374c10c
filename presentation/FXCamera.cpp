/*
 * Switches the tape distortion's colour bleed and signal noise together from one saved option,
 * read again each frame; a missing option counts as off.
 */
#include "presentation/FXCamera.h"

#include "engine/core/register.h"
#include "engine/data/settings.h"
#include "game/SingleInstance.h"

eng::Handle<FXCamera> FXCamera::Instance;

REGISTER_COMPONENT(FXCamera) { t.field("effect", &FXCamera::effect); }

void FXCamera::Awake() {
    if (!single_instance::Claim(Instance, this)) return;
}

void FXCamera::Update() {
    if (!effect) return;
    const bool blur = eng::PlayerPrefs::GetInt("CRTBlur", 0) == 1;
    effect->colorBleed = blur;
    effect->signalNoise = blur;
}
