/*
 * Awake stores the rest position, the ShakeMe overloads load an amplitude and a duration, and
 * Update spends them in random offsets from that position. Once idle, Update rewrites the rest
 * position each frame, overriding other changes to it.
 */
#include "presentation/Shake.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "game/GameManager.h"

REGISTER_COMPONENT(Shake) {
    t.field("duration", &Shake::duration);
    t.field("amplitude", &Shake::amplitude);
    t.field("maxAmplitude", &Shake::maxAmplitude);
    t.field("decreaseFactor", &Shake::decreaseFactor);
    t.field("autoShake", &Shake::autoShake);
    t.op("ShakeMe", static_cast<void (Shake::*)()>(&Shake::ShakeMe));
}

void Shake::Awake() {
    originalPos = transform()->localPosition();
    initDuration = duration;
    initAmplitude = amplitude;
    duration = autoShake ? initDuration : 0;
}

void Shake::ShakeMe() {
    amplitude = initAmplitude;
    duration = initDuration;
}

void Shake::ShakeMe(int power) {
    // The division is between integers: power 25 adds 2, so 0.2 becomes 2.2, while power 9 adds
    // nothing.
    amplitude = std::min(initAmplitude + static_cast<float>(power / 10), maxAmplitude);
    duration = initDuration;
}

void Shake::ShakeMe(float presetPower, float presetDuration) {
    amplitude = std::min(presetPower, maxAmplitude);
    duration = presetDuration;
}

void Shake::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (duration <= 0 || !gm || gm->gameOver) {
        duration = 0;
        transform()->setLocalPosition(originalPos);
        return;
    }
    transform()->setLocalPosition(originalPos + eng::Random::insideUnitSphere() * amplitude);
    // A decreaseFactor of 2 makes a duration of 0.4 last 0.2 seconds.
    duration -= eng::Time::unscaledDeltaTime() * decreaseFactor;
}
