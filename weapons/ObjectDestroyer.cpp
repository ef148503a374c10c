/*
 * Starts a countdown to the named Destroy operation at each enable and cancels it on disable, so a
 * call left from one use cannot cut the next short.
 */
#include "weapons/ObjectDestroyer.h"

#include "engine/core/register.h"

namespace {
const eng::Name kDestroy("Destroy");
}

void ObjectDestroyer::OnEnable() {
    if (randomize) lifespan = draw_.Draw(lifespan, 0.5f, 1.0f);
    Invoke(kDestroy, lifespan);
}

void ObjectDestroyer::OnDisable() { CancelInvoke(); }

void ObjectDestroyer::Destroy() { gameObject()->SetActive(false); }

REGISTER_COMPONENT(ObjectDestroyer) {
    t.field("lifespan", &ObjectDestroyer::lifespan);
    t.field("randomize", &ObjectDestroyer::randomize);
    t.op("Destroy", &ObjectDestroyer::Destroy);
}
