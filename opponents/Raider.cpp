/*
 * Sets up a raider's clips and records whom it is after, while a separate component steers a nav
 * agent to its target each frame. The two share no state: each holds a target handle of its own.
 */
#include "opponents/Raider.h"

#include "engine/anim/animation.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/nav/agent.h"
#include "engine/render/particle_system.h"

using namespace eng;

REGISTER_COMPONENT(Raider) {
    t.field("anim", &Raider::anim).field("idleAnim", &Raider::idleAnim).field("runAnim", &Raider::runAnim);
    t.field("target", &Raider::target).field("moving", &Raider::moving).field("particles", &Raider::particles);
    t.op("GetHim", &Raider::GetHim);
}

REGISTER_COMPONENT(navigaattori) {
    t.field("navigator", &navigaattori::navigator).field("target", &navigaattori::target);
}

void Raider::Start() {
    Animation* a = anim.get();
    if (!a) return;
    // The speed is drawn once per raider and belongs to the run clip alone; the idle clip started
    // next keeps its own.
    a->SetSpeed(runAnim, Random::Range(1.0f, 1.99f));
    a->Play(idleAnim);
}

void Raider::GetHim(GameObject* player) {
    // The first call wins: later ones neither change the target nor emit another particle.
    if (moving) return;
    // A target set beforehand takes precedence over the player passed in.
    if (!target && player) target = Handle<Transform>(player->transform());
    moving = true;
    if (ParticleSystem* p = particles.get()) p->Emit(1);
}

void navigaattori::Update() {
    NavMeshAgent* agent = navigator.get();
    const Transform* t = target.get();
    // The destination is renewed each frame because the target may move, and skipped while the
    // agent is off the mesh.
    if (agent && t && agent->isOnNavMesh()) agent->SetDestination(t->position());
}
