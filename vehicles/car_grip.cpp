// The car's grip states: normal grip, the handbrake drift of the player's car, and ice.
// Friction curves are rewritten only when the state changes, never every step.
#include "engine/core/mathf.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "presentation/SoundManager.h"
#include "vehicles/CarControl.h"

using namespace eng;

namespace {
void Skidding(bool on) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->RelaxJustSkidding(on);
}

void SetStiffness(WheelCollider* w, float forward, float sideways, float ease) {
    if (!w) return;
    WheelFrictionCurve f = w->forwardFriction(), s = w->sidewaysFriction();
    f.stiffness += (forward - f.stiffness) * ease;
    s.stiffness += (sideways - s.stiffness) * ease;
    w->setForwardFriction(f);
    w->setSidewaysFriction(s);
}

// The wheel's sideways curve, at stiffness k, becomes both of its curves.
void Loosen(WheelCollider* w, float k) {
    if (!w) return;
    WheelFrictionCurve c = w->sidewaysFriction();
    c.stiffness = k;
    w->setSidewaysFriction(c);
    w->setForwardFriction(c);
}
}  // namespace

// Ice comes before the handbrake, so while slippery is set a pulled handbrake does not reach
// Drift. For AI cars IceGrip clears enterSlippery, so each raising of that flag loosens the wheels
// once.
void CarControl::GripState(float dt) {
    if (!isPlayer) {
        // AI cars only react to ice; their handbrake acts through the brake factor.
        if (enterSlippery) IceGrip();
        return;
    }
    if (slippery) IceGrip();
    else if (handbrake) Drift();
    else Release(dt);
}

void CarControl::RestoreGrip(float dt) {
    // With debugMovement the grip comes back gradually, by a fraction of the gap per call:
    // deceleration 5 and dt 0.02 give 0.02 * 25 = 0.5, half the gap. Otherwise ease is 1 and a
    // single call restores it in full.
    float ease = debugMovement ? Mathf::Clamp01(dt * deceleration * deceleration) : 1.0f;
    for (auto& w : frontwheels) SetStiffness(w.get(), gripForwardFront, gripSidewaysFront, ease);
    for (auto& w : rearwheels) SetStiffness(w.get(), gripForwardRear, gripSidewaysRear, ease);
}

void CarControl::LooseGrip(float k) {
    for (auto& w : frontwheels) Loosen(w.get(), k);
    // The rear wheels get 0.1 less than the front, so the tail slides first; the floor at 0 keeps
    // a small k from turning negative.
    for (auto& w : rearwheels) Loosen(w.get(), Mathf::Max(k - 0.1f, 0));
}

void CarControl::IceGrip() {
    fFriction = iceFriction;
    LooseGrip(iceFriction);
    enterSlippery = false;
}

void CarControl::Drift() {
    GameManager* gm = GameManager::Instance.get();
    fFriction = gm->frictionFactor;
    Skidding(velMag > 20 && autonkaantokulma < 0.85f && grounded && groundedWheels >= 3 && gm->gameStarted &&
             !gm->gameOver);
    // The skid sound is judged again on each call, but the brakes and curves below are set once
    // per drift: steerAmplifier stays true until Release clears it.
    if (steerAmplifier) return;
    steerAmplifier = true;
    SetAllBrakes(maxBrakeForce * 50, maxBrakeForce * 100);
    LooseGrip(luisuKitka);
}

void CarControl::Release(float dt) {
    GameManager* gm = GameManager::Instance.get();
    // The harder the steering, the faster fFriction nears frictionFactor: with dt 0.02 a tmpSteer
    // of 1 closes 2% of the gap per call, 0.5 only 0.5%.
    if (Mathf::Abs(tmpSteer) >= 0.5f)
        fFriction += (gm->frictionFactor - fFriction) * Mathf::Clamp01(dt * tmpSteer * tmpSteer);
    else if (fFriction < 1)
        fFriction = Mathf::SmoothDamp(fFriction, 1, refVelo, 0.6f, Mathf::Infinity, dt);
    if (debugMovement) RestoreGrip(dt);
    if (!steerAmplifier) return;
    steerAmplifier = false;
    Skidding(false);
    SetAllBrakes(0, 0);
    if (!debugMovement) RestoreGrip(dt);
}

void CarControl::SetAllBrakes(float front, float rear) {
    for (auto& w : frontwheels)
        if (w) w->setBrakeTorque(front);
    for (auto& w : rearwheels)
        if (w) w->setBrakeTorque(rear);
}
