/*
 * Runs three small per-frame checks that read the shared GameManager and do nothing while there is
 * none. The area damage works on the root object of whatever it overlaps, first upsetting the car
 * and then its hit points. The colour sign and the turbo effect only follow the player's state,
 * and both keep a value from earlier: the original colour, and the turbo and pause state of the
 * frame before.
 */
#include "vehicles/AreaHazards.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/queries.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/GameManager.h"
#include "vehicles/CarControl.h"
#include "vehicles/Hitpoints.h"

using namespace eng;

REGISTER_COMPONENT(DamageDealer) {
    using D = DamageDealer;
    t.field("mask", &D::mask).field("radius", &D::radius).field("hitDelay", &D::hitDelay).field("lastHit", &D::lastHit);
    t.field("damage", &D::damage).field("activateAfterWave", &D::activateAfterWave);
}

REGISTER_COMPONENT(HPColor) { t.field("rendi", &HPColor::rendi).field("origColor", &HPColor::origColor); }

REGISTER_COMPONENT(TurboParticle) {
    t.field("myParticles", &TurboParticle::myParticles).field("turboStarted", &TurboParticle::turboStarted);
    t.field("wasPaused", &TurboParticle::wasPaused);
}

// Every collider found counts: a car with two colliders in the sphere is hit twice.
void DamageDealer::Update() {
    GameManager* gm = GameManager::Instance.get();
    // lastHit holds the time from which the next hit is allowed, so its default of 1 also blocks
    // hits during the first second.
    if (!gm || gm->currentWave < activateAfterWave || Time::time() < lastHit) return;
    for (Collider* c : Physics::OverlapSphere(transform()->position(), radius)) {
        GameObject* root = c->transform()->root()->gameObject();
        if (!(mask & LayerMask::Bit(root->layer()))) continue;
        // Set only when a masked object is found, so an empty sweep tries again next frame. The
        // time is tested before the loop, so this does not stop further hits in the same sweep.
        lastHit = Time::time() + hitDelay;
        if (CarControl* car = root->GetComponent<CarControl>()) car->Unground();
        if (Hitpoints* hp = root->GetComponent<Hitpoints>()) hp->GotShot(damage);
    }
}

void HPColor::Start() {
    if (!rendi) rendi = gameObject()->GetComponent<Renderer>();
    if (Renderer* r = rendi.get(); r && r->material()) origColor = r->material()->color();
}

void HPColor::Update() {
    GameManager* gm = GameManager::Instance.get();
    Renderer* r = rendi.get();
    if (!gm || !r || !r->material()) return;
    const bool hurt = gm->playerHurt || gm->currentHitpoints <= 1;
    r->material()->setColor(hurt ? Color{1, 0, 0, 1} : origColor);
}

void TurboParticle::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // Plays only on the frame the boost begins; wasPaused keeps the first frame after a pause from
    // starting it again.
    if (gm->turboBoost && !turboStarted && !wasPaused && !gm->getPauseStatus())
        if (ParticleSystem* p = myParticles.get()) p->Play();
    turboStarted = gm->getTurbo();
    wasPaused = gm->getPauseStatus();
}
