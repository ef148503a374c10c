// The car's physics step: runs each frame after every driver's Update. It turns the controls
// into a speed target and a signed drive value, keeps the player's turbo meter, counts wheel
// contacts, sets steer angles and motor torques, handles landings, decides whether the car
// is grounded, picks the grip state, and then writes the body's yaw rate and velocity
// directly on the ground, or turns the nose along the flight path in the air.
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/GameManager.h"
#include "game/ParticleSystemExtension.h"
#include "presentation/SoundManager.h"
#include "vehicles/CarControl.h"
#include "vehicles/car_links.h"
#include "weapons/ExplosionPooler.h"

using namespace eng;

namespace {
const Name kSlippery("Slippery");
const Name kInstaKill("InstaKill");
const Name kTireSmoke("TireSmoke");
const Name kForceSkid("ForceSkid");
constexpr int kWaterLayer = 17;
// LandingBounce picks from this list with the fixed index range 0 to 4, so a change in the number
// of entries needs a matching change there.
constexpr float kLandingTorques[] = {-100, -50, 50, 100};

// |cos| of the angle between two vectors; a vector too short to have a direction gives 0.
float AbsCos(Vector3 a, Vector3 b) {
    float la = a.magnitude(), lb = b.magnitude();
    // The length test keeps the division away from zero. For a = (0, 0, 10) and b = (10, 0, 10)
    // the result is 100 / (10 * 14.14), about 0.71.
    if (la <= 1e-5f || lb <= 1e-5f) return 0;
    return Mathf::Abs(Vector3::Dot(a, b) / (la * lb));
}
}  // namespace

void CarControl::LateUpdate() {
    if (!ready_ || !started_) return;
    PhysicsStep(Time::deltaTime());
}

// The order of the stages matters: turbo and controls give currentMotor, Wheels uses it and counts
// contacts, LandingBounce and GroundTimer work from that count, and Yaw and Velocity run only once
// grounded is settled for this step. Wheels, TurboSpend and Velocity use the GameManager without
// testing it everywhere, relying on the early return here.
void CarControl::PhysicsStep(float dt) {
    if (crashed) return;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->gameOver) {
        if (isPlayer) ReportMileage();
        StopCar(dt);
        velMag = 0;
        return;
    }
    vel = rb->velocity();
    velMag = vel.magnitude();
    // While underAttack is set, Yaw, Velocity, the landing code and the turn of the nose in the
    // air all stand aside, so outside pushes are not overwritten. It runs out by time here.
    if (Time::time() > underAttackTime) underAttack = false;
    localVelocity = transform()->InverseTransformDirection(vel);

    if (isPlayer) {
        if (usingTurbo) TurboSpend(dt);
        else TurboRefill(dt);
        gm->boostMeter = turboDuration;
    } else {
        turboPower = 0;
    }

    // Only the size of the target is kept here; the sign comes back through (accel - brake) in
    // currentMotor. Pressing both pedals fully gives a target of 0.
    float speedTarget = topSpeedKMH * Mathf::Abs(accel - brake);
    if (debugMovement) {
        accelTime = Mathf::Clamp(accelTime, 0.05f, 1.6f);
        currentSpeedKMH = Mathf::SmoothDamp(currentSpeedKMH, speedTarget, refVelo3, accelTime, Mathf::Infinity, dt);
    } else {
        // Closes a share of the gap each step: with dt 0.02 and acceleration 2 the share is 0.12.
        // The clamp stops a long frame from overshooting the target.
        currentSpeedKMH += (speedTarget - currentSpeedKMH) * Mathf::Clamp01(dt * acceleration * 3);
    }

    // With turbo on and more than 0.1 left in the meter, the car drives forward at full speed plus
    // turboPower whatever the pedals say. Below that the ordinary pedal formula takes over.
    if (usingTurbo && turboDuration > 0.1f) currentMotor = turboPower + topSpeedKMH;
    else currentMotor = etukitka * (turboPower + currentSpeedKMH) * (accel - brake);

    // A negative drive value means braking while the car still rolls forward faster than 0.04 m/s,
    // and reversing after that, so one pedal serves for both.
    if (currentMotor < 0) {
        braking = localVelocity.z > 0.04f;
        reversing = !braking;
    } else {
        braking = reversing = false;
    }
    if ((currentMotor > 0.1f || currentMotor < -0.1f) && !isCivilian && skidit.size() >= 4) {
        carlinks::Call(skidit[2].get(), kForceSkid, offroad);
        carlinks::Call(skidit[3].get(), kForceSkid, offroad);
    }
    // Scaling by a positive factor leaves the sign alone, so the braking and reversing flags set
    // above still hold.
    if (lostControl) currentMotor *= 0.37f;

    groundedWheels = 0;
    // Counts only time spent falling faster than 5 m/s. Since grounded turns true only after
    // GroundTimer's delay, the value can outlast the first wheel contact, which is when
    // LandingBounce reads it.
    if (vel.y < -5 && !grounded) airTime += dt;
    else airTime = 0;

    Wheels(dt);
    LandingBounce();
    GroundTimer(dt);
    // On a steep slope wheel contacts do not count: this overrides what GroundTimer just decided
    // and sends the step to Airborne.
    if (highslope) {
        groundedWheels = 0;
        grounded = false;
    }
    GripState(dt);
    if (grounded) {
        Yaw(dt);
        Velocity(dt);
    } else {
        Airborne(dt);
    }
}

void CarControl::StopCar(float dt) {
    slippery = false;
    tmpSteer = accel = brake = 0;
    SetAllBrakes(maxBrakeForce * 1000, maxBrakeForce * 1300);
    // Eases the drag towards 1 a little each frame, so the car comes to rest gradually while the
    // brakes hold.
    rb->setDrag(rb->drag() + (1 - rb->drag()) * Mathf::Clamp01(dt));
}

void CarControl::TurboSpend(float dt) {
    GameManager* gm = GameManager::Instance.get();
    if (turboDuration <= 0) {
        turboPower = 0;
        ParticleSystemExtension::SetEmissionRate(boostParticles.get(), 0);
        return;
    }
    // The flame follows the meter between two limits: 1.2 or more gives 60, 0.34 or less gives 17.
    ParticleSystemExtension::SetEmissionRate(boostParticles.get(), Mathf::Clamp(turboDuration * 50, 17.0f, 60.0f));
    // The amok card keeps the meter full while the car is nearly wrecked.
    if (!(gm->amok && gm->currentHitpoints <= 5)) turboDuration -= dt;
    SoundManager* sound = SoundManager::Instance.get();
    if (sound && turboDuration > maxTurboDuration / 4) sound->UseNitro();
}

void CarControl::TurboRefill(float dt) {
    turboPower = 0;
    ParticleSystemExtension::SetEmissionRate(boostParticles.get(), 0);
    // One step may carry the meter slightly past its maximum; the next call sets it back.
    if (turboDuration < maxTurboDuration) turboDuration += dt * turboRecoverSpeed;
    else turboDuration = maxTurboDuration;
}

void CarControl::Wheels(float dt) {
    GameManager* gm = GameManager::Instance.get();
    float steer = maxSteeringAngle * tmpSteer;
    // Declared outside the loop, so a contact on the first axle also lets the second axle raise a
    // puff.
    bool dust = false;
    for (size_t i = 0; i < 2; ++i) {
        AxleInfo& axle = axleInfos[i];
        WheelCollider* left = axle.leftWheel.get();
        WheelCollider* right = axle.rightWheel.get();
        // An axle with one wheel missing is skipped whole: no contact, steering or torque for its
        // other wheel.
        if (!left || !right) continue;
        WheelHit hit;
        if (left->GetGroundHit(hit)) {
            ++groundedWheels;
            GameObject* ground = hit.collider ? hit.collider->gameObject() : nullptr;
            // Only left wheels sample the ground, and the second axle's answer replaces the first
            // one's. A left wheel in the air clears the flag.
            if (levelHasSlipperyZones) slippery = ground && ground->CompareTag(kSlippery);
            if (ground && ground->layer() == kWaterLayer) {
                // Each axle adds its own dt, so with both left wheels on the water layer the limit
                // of 6 is passed after about 3 seconds. A left wheel on other ground starts the
                // count again.
                destroyTimer += dt;
                if (destroyTimer > 6 && !gm->gameOver) carlinks::Call(myHitpoints.get(), kInstaKill);
            } else {
                destroyTimer = 0;
            }
            if (isPlayer && terminalVelocity) dust = true;
        } else {
            slippery = false;
        }
        if (right->isGrounded()) {
            ++groundedWheels;
            if (isPlayer && terminalVelocity) dust = true;
        }
        if (isPlayer && dust) Dust(0);
        if (axle.steering) {
            left->setSteerAngle(steer);
            right->setSteerAngle(steer);
        }
        float m = Mathf::Clamp01(velMag);
        if (currentMotor > 0) {
            // At 1 m/s or faster m is 1, so a drive value of 100 gives a motorized axle 40 and the
            // other axle 5; time in the air adds to both. This mostly spins the wheels, as
            // Velocity sets the body's speed on the ground.
            float torque = m * currentMotor * (airTime + (axle.motorized ? 0.4f : 0.05f));
            left->setMotorTorque(torque);
            right->setMotorTorque(torque);
        } else {
            // Braking and reversing get no torque of their own: the old torque is at least halved
            // each step, and backing up happens through Velocity.
            left->setMotorTorque(left->motorTorque() * 0.5f * m);
            right->setMotorTorque(right->motorTorque() * 0.5f * m);
        }
        // One wheel spinning too fast cuts the torque of the whole axle.
        if (Mathf::Abs(left->rpm()) > 500 || Mathf::Abs(right->rpm()) > 500) {
            left->setMotorTorque(0);
            right->setMotorTorque(0);
        }
        if (isPlayer) {
            ApplyLocalPositionToVisuals(left);
            ApplyLocalPositionToVisuals(right);
        }
    }
}

void CarControl::LandingBounce() {
    if (groundedWheels < 2 || airTime < 0.25f || underAttack) return;
    float a = airTime;
    underAttackTime = 0;
    underAttack = false;
    airTime = 0;
    // Clearing the count makes GroundTimer treat this step as airborne.
    groundedWheels = 0;
    Unground();
    a = Mathf::Clamp(a, 0.3f, 2.1f);
    // Falls of 0.48 seconds or less, and all falls of other cars, only reset the landing state;
    // the sound, dust and push are for the player's harder landings.
    if (!isPlayer || a <= 0.48f || highslope) return;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->GroundHit();
    Dust(0);
    LandingPush(a, Random::value() < 0.55f, kLandingTorques[Random::Range(0, 4)]);
}

// The landing push is a force over one step: an impulse of a x bouncePow would throw a car
// of our masses metres into the air, where the push is meant as a small hop.
void CarControl::LandingPush(float a, bool aboutUp, float torque) {
    rb->AddForce(Vector3::up() * (a * static_cast<float>(bouncePow)), ForceMode::Force);
    // Torque about the up axis swings the nose sideways, about the right axis it pitches the car.
    Vector3 axis = aboutUp ? transform()->up() : transform()->right();
    rb->AddTorque(axis * torque, ForceMode::Impulse);
}

void CarControl::PlayerLandingImpact() {
    if (airTime <= 0.8f || highslope || underAttack) return;
    Dust(0);
    underAttackTime = 0;
    underAttack = false;
    Unground();
    // Must be read before airTime is cleared. A fall of 1.2 seconds gives 0.3 and ends with the
    // first dust puff, 1.8 gives 0.45 and a push, and anything over 2 seconds is held at 0.5.
    float a = airTime / 4;
    airTime = 0;
    groundedWheels = 0;
    if (a < 0.2f) return;
    if (a > 0.5f) a = 0.5f;
    else if (a <= 0.4f) return;
    if (highslope) return;
    Dust(1);
    if (SoundManager* sound = SoundManager::Instance.get()) sound->GroundHit();
    LandingPush(a, Random::value() < 0.4f, static_cast<float>(Random::Range(-500, 500)));
}

void CarControl::GroundTimer(float dt) {
    // Two thresholds keep grounded from flickering on bumps: it takes 0.15 seconds with two or
    // more wheels down to set it, and a fall back to 0 to clear it. In between it keeps its value.
    // The cap of 0.2 limits how long a car that has left the ground still counts as grounded.
    if (groundedTime >= 0.15f) grounded = true;
    else if (groundedTime <= 0) grounded = false;
    groundedTime += groundedWheels > 1 ? dt : -dt;
    groundedTime = Mathf::Clamp(groundedTime, 0.0f, 0.2f);
}

void CarControl::Yaw(float dt) {
    if (rb->isKinematic() || Time::timeScale() <= 0 || underAttack) return;
    // The extra turn rate comes at once with the amplifier and fades afterwards, by 4% a step at
    // dt 0.02.
    if (steerAmplifier && !lostControl) amplifiedTurnSpeed = maxTurnSpeed >= 2 ? 2.0f : 1.0f;
    else amplifiedTurnSpeed += (0 - amplifiedTurnSpeed) * Mathf::Clamp01(2 * dt);
    if (tmpSteer == 0) return;
    float gain = turnSpeed + amplifiedTurnSpeed;
    float steer = currentMotor < 0 ? -tmpSteer : tmpSteer;  // steering turns round when backing up
    targetRot = transform()->up() * (steer * gain);
    if ((accel > 0 || brake > 0 || steerAmplifier) && !onKollision) {
        Vector3 w = rb->angularVelocity();
        // Blends the whole spin towards a turn purely about the car's up axis, so roll and pitch
        // die down as well. With dt 0.02 and a gain of 5 the share is 10% a step.
        angularVelo = w + (targetRot - w) * Mathf::Clamp01(dt * gain);
        if (angularVelo.sqrMagnitude() >= 1e-10f) rb->setAngularVelocity(angularVelo);
    }
}

void CarControl::Velocity(float dt) {
    if (crashed || underAttack) return;
    // The divisor grows from 1 towards maxBrakeForce, faster the larger it gets, and drops back to
    // 1 on release. At 4 a drive value of 20 becomes a target speed of 5.
    if (braking || handbrake) brakeForce += (maxBrakeForce - brakeForce) * Mathf::Clamp01(dt * brakeForce);
    else brakeForce = 1;
    // A brake factor configured at or near zero must not blow the target up.
    Vector3 t = transform()->forward() * currentMotor / Mathf::Max(brakeForce, 0.1f);
    // On slippery ground the target only drifts towards the new heading, so the car keeps sliding
    // the old way.
    if (slippery) targetDir += (t - targetDir) * Mathf::Clamp01(dt * 3.2f);
    else targetDir = t;
    if (isCivilian) {
        rb->setVelocity(targetDir);
        return;
    }
    autonkaantokulma = 1;
    if (handbrake || slippery) {
        // Measures how far the car slides across its target: 1 when aligned, 0.71 at 45 degrees,
        // never below 0.5. A low value weakens acceleration below and, off slippery ground, leaves
        // tire smoke.
        autonkaantokulma = Mathf::Clamp(AbsCos(vel, targetDir), 0.5f, 1.0f);
        if (!slippery && autonkaantokulma < 0.75f)
            for (auto& marker : skidit) carlinks::Call(marker.get(), kTireSmoke);
    }
    Vector3 v = rb->velocity();
    float targetSpeed = targetDir.magnitude();
    float f;
    // The share f depends on whether the car is too slow or too fast for the target, and friction
    // scales it. On slippery ground iceFriction counts twice when speeding up from 10 m/s and when
    // slowing down.
    if (targetSpeed > velMag) {
        f = slippery ? dt * acceleration * iceFriction * (v.magnitude() >= 10 ? iceFriction : 1)
                     : dt * acceleration * autonkaantokulma * fFriction * fFriction;
    } else if (targetSpeed < velMag) {
        f = slippery ? dt * deceleration * iceFriction * iceFriction : dt * deceleration * brakeForce * fFriction;
    } else {
        f = 1;
    }
    v += (targetDir - v) * Mathf::Clamp01(f);
    GameManager* gm = GameManager::Instance.get();
    // This kick of 1 m/s per step comes after the blend, so it can carry the car past its target
    // speed.
    if (usingTurbo && gm->getTurboPercent() > 0.9f) v += transform()->forward();
    rb->setVelocity(v);
}

void CarControl::Airborne(float dt) {
    targetDir -= targetDir * Mathf::Clamp01(dt);
    // The speed test also ensures that vel has a direction for LookRotation.
    if (groundedWheels <= 1 && velMag > 4 && !highslope && !underAttack) {
        Quaternion along = Quaternion::LookRotation(vel, Vector3::up());
        rb->MoveRotation(Quaternion::Slerp(rb->rotation(), along, Mathf::Min(dt, 1)));
    }
}

// A dust puff from the level's effect pool at the car; none when the pool is busy.
void CarControl::Dust(int size) {
    ExplosionPooler* fx = ExplosionPooler::current.get();
    GameObject* puff = fx ? fx->getDusty(size) : nullptr;
    if (!puff) return;
    puff->transform()->setPosition(transform()->position());
    puff->SetActive(true);
}
