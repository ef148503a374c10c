/*
 * Mutes and restores a tree of particle systems through their emission rates. KeraaTiedot records
 * the rates, Sammuta sets them to zero and Kaynnista writes the recorded ones back. `children` and
 * `origRates` run in parallel, so one index means the same system in both.
 */
#include "weapons/ParticleControl.h"

#include "engine/core/register.h"
#include "engine/render/particle_system.h"
#include "game/ParticleSystemExtension.h"

void ParticleControl::Awake() {
    KeraaTiedot();
    // Must come after the collecting: rates read from silenced systems would be zeros, and
    // Kaynnista would restore those.
    Sammuta();
}

void ParticleControl::KeraaTiedot() {
    std::vector<eng::ParticleSystem*> found;
    gameObject()->GetComponentsInChildren(found, true);
    children.assign(found.begin(), found.end());
    origRates.clear();
    for (eng::ParticleSystem* p : found) origRates.push_back(ParticleSystemExtension::GetEmissionRate(p));
}

void ParticleControl::Sammuta() {
    for (auto& child : children) ParticleSystemExtension::SetEmissionRate(child.get(), 0);
}

void ParticleControl::Kaynnista() {
    for (size_t i = 0; i < children.size() && i < origRates.size(); ++i) {
        ParticleSystemExtension::SetEmissionRate(children[i].get(), origRates[i]);
        particleRate = origRates[i];
    }
}

REGISTER_COMPONENT(ParticleControl) {
    t.field("particleRate", &ParticleControl::particleRate);
    t.field("children", &ParticleControl::children);
    t.field("origRates", &ParticleControl::origRates);
    t.op("KeraaTiedot", &ParticleControl::KeraaTiedot);
    t.op("Sammuta", &ParticleControl::Sammuta);
    t.op("Kaynnista", &ParticleControl::Kaynnista);
}
