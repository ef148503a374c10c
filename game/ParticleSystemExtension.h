// Starting, stopping and scaling the emission of a particle effect.
#pragma once

#include "engine/render/particle_system.h"

class ParticleSystemExtension {
public:
    static void SetEmissionRate(eng::ParticleSystem* system, float rate) {
        if (system) system->setEmissionRate(rate);
    }
    static void EnableEmission(eng::ParticleSystem* system, bool enabled) {
        if (system) system->emissionEnabled = enabled;
    }
    static float GetEmissionRate(const eng::ParticleSystem* system) { return system ? system->emissionRate() : 0.0f; }
};
