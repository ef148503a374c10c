/*
 * Runs a short picture glitch by easing a line count and a noise amount and copying them into the
 * effect through show. Vaihto and Snadi start a run through begin; Update then animates it each
 * frame until its randomised time is up, when Reset restores the resting values. While
 * debugDisable or poisPaalta is set, no run starts or advances.
 */
#include "presentation/CameraTransition.h"

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/data/settings.h"

REGISTER_COMPONENT(CameraTransition) {
    t.field("myCam", &CameraTransition::myCam);
    t.field("effect", &CameraTransition::effect);
    t.field("myVignet", &CameraTransition::myVignet);
    t.field("screenLinesStartValue", &CameraTransition::screenLinesStartValue);
    t.field("screenLinesEndValue", &CameraTransition::screenLinesEndValue);
    t.field("animSpeed", &CameraTransition::animSpeed);
    t.field("transitionTime", &CameraTransition::transitionTime);
    t.field("debugDisable", &CameraTransition::debugDisable);
    t.op("Vaihto", &CameraTransition::Vaihto);
    t.op("Snadi", &CameraTransition::Snadi);
    t.op("Activate", &CameraTransition::Activate);
}

void CameraTransition::Start() {
    if (debugDisable) return;
    if (!eng::PlayerPrefs::HasKey("VideoFX")) eng::PlayerPrefs::SetInt("VideoFX", 1);
    bool on = eng::PlayerPrefs::GetInt("VideoFX") != 0;
    poisPaalta = !on;
    // Taken from the effect before Reset, which writes screenLinesStartValue back into it; the
    // other way round the effect's own line count would be lost.
    if (effect) screenLinesStartValue = effect->screenLines;
    tapeNoise = false;
    if (effect) effect->colorBleed = false;
    Reset();
    Activate(on);
}

void CameraTransition::show() {
    if (!effect) return;
    effect->screenLines = screenLines;
    effect->tapeNoise = tapeNoise;
    effect->tapeNoiseAmount = tapeNoiseAmount;
}

void CameraTransition::Reset() {
    if (debugDisable) return;
    timer = 0;
    vaihto = false;
    tapeNoise = false;
    tapeNoiseAmount = 0.64f;
    screenLines = screenLinesStartValue;
    show();
    if (effect) effect->signalTweak = true;
}

void CameraTransition::Activate(bool on) {
    poisPaalta = !on;
    // Update returns early while poisPaalta is set, so a glitch under way must be ended here or it
    // would stay frozen on screen.
    if (!on) Reset();
    if (effect) {
        effect->signalNoise = true;
        effect->signalTweak = true;
    }
    if (myVignet) myVignet->setEnabled(on);
}

void CameraTransition::begin(float linesMin, float timeMax) {
    // With the default 240, 24 and 0.3 s, Vaihto draws lines from -12 to 216 and time from -0.15
    // to 0.45, so a run lasts 0.15 to 0.75 s; Snadi's lasts 0.15 to 0.3 s.
    randomLines = eng::Random::Range(linesMin, screenLinesStartValue - screenLinesEndValue);
    randomTime = eng::Random::Range(-0.5f * transitionTime, timeMax);
    timer = 0;
    vaihto = true;
}

void CameraTransition::Vaihto() {
    if (debugDisable || poisPaalta) return;
    tapeNoise = true;
    if (effect) effect->setEnabled(true);
    show();
    begin(-0.5f * screenLinesEndValue, 1.5f * transitionTime);
}

// Leaves tapeNoise as it is, so a run started from rest changes the lines without noise.
void CameraTransition::Snadi() {
    if (debugDisable || poisPaalta) return;
    begin(0, 0);
}

void CameraTransition::Update() {
    if (debugDisable || poisPaalta) return;
    if (vaihto) {
        Animate();
        timer += eng::Time::deltaTime();
    }
    if (timer > transitionTime + randomTime) Reset();
}

void CameraTransition::Animate() {
    if (debugDisable || poisPaalta) return;
    // The share of the remaining gap closed in this frame: 0.25 at 60 frames a second and speed
    // 15. The clamp makes a long frame land on the goal instead of passing it.
    float t = eng::Mathf::Clamp01(eng::Time::deltaTime() * animSpeed);
    tapeNoiseAmount = eng::Mathf::Clamp(tapeNoiseAmount + (0.1f - tapeNoiseAmount) * t, 0.1f, 0.64f);
    // Half of transitionTime pulls the count down, then it climbs back to the start value.
    float goal = timer < 0.5f * transitionTime ? screenLinesEndValue + randomLines : screenLinesStartValue;
    screenLines = eng::Mathf::Clamp(screenLines + (goal - screenLines) * t, screenLinesEndValue, screenLinesStartValue);
    show();
}
