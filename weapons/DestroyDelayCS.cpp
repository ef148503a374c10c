/*
 * Unless `manualTrigger` is set, each enable schedules Perform; a disable cancels the pending
 * call, and Perform itself ends by switching the object off.
 */
#include "weapons/DestroyDelayCS.h"

#include "engine/core/register.h"

namespace {
// Must match the op name registered below, because Invoke takes a name and not a function.
const eng::Name kPerform("Perform");
}

void DestroyDelayCS::OnEnable() {
    if (!explosionPrefab.empty()) useExplosion = true;
    if (manualTrigger) return;
    if (randomize) delay = draw_.Draw(delay, 0.8f, 1.2f);
    Invoke(kPerform, delay);
}

// Without this, a call left from an earlier enable could cut the next one short.
void DestroyDelayCS::OnDisable() { CancelInvoke(); }

void DestroyDelayCS::Perform() {
    if (useExplosion) {
        if (eng::GameObject* original = explosionPrefab.get())
            eng::Instantiate(original, transform()->position(), eng::Quaternion::identity());
    }
    gameObject()->SetActive(false);
}

REGISTER_COMPONENT(DestroyDelayCS) {
    t.field("delay", &DestroyDelayCS::delay);
    t.field("useExplosion", &DestroyDelayCS::useExplosion);
    t.field("explosionPrefab", &DestroyDelayCS::explosionPrefab);
    t.field("randomize", &DestroyDelayCS::randomize);
    t.field("manualTrigger", &DestroyDelayCS::manualTrigger);
    t.op("Perform", &DestroyDelayCS::Perform);
}
