/*
 * Emits nothing when the object is null or has no ParticleSystem.
 */
#include "engine/render/particle_system.h"
#include "game/RobberClips.h"

void EmitRobberDust(eng::GameObject* particles, int count) {
    if (auto* ps = particles ? particles->GetComponent<eng::ParticleSystem>() : nullptr) ps->Emit(count);
}
