/*
 * Plays a sound when a collider on the train layer enters the trigger, then ignores further
 * entries until a deadline has passed.
 */
#include "opponents/TrainWarningAudio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"

using namespace eng;

REGISTER_COMPONENT(TrainWarningAudio) {
    t.field("myAudio", &TrainWarningAudio::myAudio).field("myRend", &TrainWarningAudio::myRend);
    t.field("mask", &TrainWarningAudio::mask).field("warningMinimumCycle", &TrainWarningAudio::warningMinimumCycle);
    t.field("warningTime", &TrainWarningAudio::warningTime);
}

void TrainWarningAudio::Start() {
    if (Renderer* r = myRend.get()) r->setEnabled(false);
}

void TrainWarningAudio::OnTriggerEnter(Collider* other) {
    if (!other || other->gameObject()->layer() != kTrainLayer || Time::time() <= warningTime) return;
    if (AudioSource* a = myAudio.get(); a && !a->isPlaying()) a->Play();
    // Set even if the bell was still playing: with a cycle of 10, an entry at 20 s shuts out
    // others up to 30 s.
    warningTime = Time::time() + warningMinimumCycle;
}
