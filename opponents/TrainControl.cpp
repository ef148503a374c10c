/*
 * Sets a body's velocity along its forward axis in each physics step and restarts the run from the
 * start point. Start saves the placed position and the speed that Return later goes back to, so it
 * has to run first. The deadline checked in Update and a trigger hit both end in Return, which
 * also sets the next deadline.
 */
#include "opponents/TrainControl.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

using namespace eng;

REGISTER_COMPONENT(TrainControl) {
    t.field("speed", &TrainControl::speed).field("vaunut", &TrainControl::vaunut).field("mask", &TrainControl::mask);
    t.field("myAudio", &TrainControl::myAudio).field("initSpeed", &TrainControl::initSpeed);
    t.field("startPos", &TrainControl::startPos).field("resetDuration", &TrainControl::resetDuration);
    t.field("resetAtTime", &TrainControl::resetAtTime);
    t.op("Return", &TrainControl::Return);
}

void TrainControl::Start() {
    initSpeed = speed;
    if (!rb) rb = GetComponent<Rigidbody>();
    startPos = transform()->position();
    resetAtTime = Time::time() + resetDuration;
    RandomLength();
}

void TrainControl::RandomLength() {
    for (const Handle<GameObject>& w : vaunut)
        if (GameObject* go = w.get()) go->SetActive(false);
    // No wagons listed: the locomotive runs alone.
    if (vaunut.empty()) return;
    // The upper bound is exclusive: with four wagons listed, count is 1 to 3 and the last stays
    // off.
    const int count = Random::Range(1, static_cast<int>(vaunut.size()));
    for (int i = 0; i < count; ++i)
        if (GameObject* go = vaunut[static_cast<size_t>(i)].get()) go->SetActive(true);
}

void TrainControl::FixedUpdate() {
    if (Rigidbody* body = rb.get()) body->setVelocity(transform()->forward() * static_cast<float>(speed));
}

void TrainControl::Update() {
    if (Time::time() > resetAtTime) Return();
}

void TrainControl::OnTriggerEnter(Collider* other) {
    if (!other || !(mask & (1u << other->gameObject()->layer()))) return;
    Debug::Log("train hit ", other->gameObject()->name());
    Return();
}

void TrainControl::Return() {
    resetAtTime = Time::time() + resetDuration;
    transform()->setPosition(startPos);
    if (Rigidbody* body = rb.get()) body->setVelocity({});
    RandomLength();
    // Drawn from initSpeed, not from the current speed, so the changes don't add up over many
    // runs: an initSpeed of 10 gives 9 to 12.
    speed = initSpeed + Random::Range(-1, 3);
    if (AudioSource* a = myAudio.get()) a->Play();
}
