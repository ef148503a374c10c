/*
 * Restarts particle effects in two ways: each enable stops, clears and replays the psParent system
 * with its children, while EachChild handles the systems below the object one by one and keeps the
 * list it found for later calls.
 */
#include "weapons/ParticleTree.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/render/particle_system.h"

void ParticleTree::OnEnable() {
    if (!psParent) {
        eng::Debug::Log(gameObject()->name(), " MISSING psParent");
        return;
    }
    JustParent();
}

void ParticleTree::JustParent() {
    eng::ParticleSystem* parent = psParent.get();
    if (!parent) return;
    parent->Stop(true, eng::ParticleStopBehavior::StopEmittingAndClear);
    parent->Play(true);
}

void ParticleTree::EachChild() {
    if (psChildren.empty()) {
        std::vector<eng::ParticleSystem*> found;
        gameObject()->GetComponentsInChildren(found, true);
        psChildren.assign(found.begin(), found.end());
    }
    for (auto& child : psChildren) {
        eng::ParticleSystem* p = child.get();
        if (!p) continue;
        p->Clear(false);
        // Runs the system ahead by one full duration, so a 5 second effect shows up as it looks
        // after 5 seconds.
        p->Simulate(p->duration, false, true);
        p->Play(false);
    }
}

REGISTER_COMPONENT(ParticleTree) {
    t.field("psParent", &ParticleTree::psParent);
    t.field("psChildren", &ParticleTree::psChildren);
    t.op("JustParent", &ParticleTree::JustParent);
    t.op("EachChild", &ParticleTree::EachChild);
}
