/*
 * Puts a particle effect behind three tests: the time, the round state and the layer of whatever
 * entered. Only an entry that passes all of them moves nextTime, so rejected ones do not prolong
 * the wait.
 */
#include "weapons/TriggerParticle.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/GameManager.h"

void TriggerParticle::OnTriggerEnter(eng::Collider* other) {
    float now = eng::Time::time();
    if (now < nextTime) return;
    if (GameManager::Instance && !GameManager::Instance->gameStarted) return;
    if (!other || !(mask & eng::LayerMask::Bit(other->gameObject()->layer()))) return;
    if (eng::ParticleSystem* effect = myParticle.get()) effect->Play();
    // With a rate of 5, an entry at 12 seconds blocks others until 17.
    nextTime = now + rate;
}

REGISTER_COMPONENT(TriggerParticle) {
    t.field("mask", &TriggerParticle::mask);
    t.field("myParticle", &TriggerParticle::myParticle);
    t.field("nextTime", &TriggerParticle::nextTime);
    t.field("rate", &TriggerParticle::rate);
}
