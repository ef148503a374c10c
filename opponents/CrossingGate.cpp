/*
 * Each frame turns the bell's warning time into a goal angle and swings the booms towards it, so
 * the gate stores no open or closed state.
 */
#include "opponents/CrossingGate.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "opponents/TrainWarningAudio.h"

using namespace eng;

REGISTER_COMPONENT(CrossingGate) {
    t.field("bell", &CrossingGate::bell).field("booms", &CrossingGate::booms);
    t.field("raisedAngle", &CrossingGate::raisedAngle).field("swingSpeed", &CrossingGate::swingSpeed);
    t.field("angle", &CrossingGate::angle);
}

void CrossingGate::Start() {
    if (!bell) bell = GetComponent<TrainWarningAudio>();
    angle = raisedAngle;
}

bool CrossingGate::Lowered() const {
    const TrainWarningAudio* b = bell.get();
    // Without a bell the gate counts as raised.
    return b && b->warningTime > 0 && Time::time() < b->warningTime;
}

void CrossingGate::Update() {
    const float goal = Lowered() ? 0.0f : raisedAngle;
    const float step = swingSpeed * Time::deltaTime();
    // The clamp prevents overshoot: at 40 degrees a second, a 0.1 s frame takes 3 to max(0, 3 - 4)
    // = 0.
    angle = goal < angle ? std::max(goal, angle - step) : std::min(goal, angle + step);
    for (const Handle<Transform>& h : booms)
        if (Transform* boom = h.get()) boom->setLocalRotation(Quaternion::Euler(0, 0, angle));
}
