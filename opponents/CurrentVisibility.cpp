/*
 * Tracks visibility through the engine's notices and, in Update, times how long a once-seen object
 * stays out of view before switching it off.
 */
#include "opponents/CurrentVisibility.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "game/MyDebug.h"

using namespace eng;

REGISTER_COMPONENT(CurrentVisibility) {
    t.field("firstTimeSeen", &CurrentVisibility::firstTimeSeen);
    t.field("secondsBeenNotVisible", &CurrentVisibility::secondsBeenNotVisible);
    t.field("removeAfter", &CurrentVisibility::removeAfter);
    t.field("removeNotVisible", &CurrentVisibility::removeNotVisible);
    t.field("isVisible", &CurrentVisibility::isVisible);
    t.field("birthTime", &CurrentVisibility::birthTime);
    t.field("doDebug", &CurrentVisibility::doDebug);
    t.op("Reset", &CurrentVisibility::Reset);
}

void CurrentVisibility::Reset() {
    firstTimeSeen = false;
    secondsBeenNotVisible = 0;
}

// Each enabling starts the object as never seen, so a reused one does not inherit its last life's
// timer.
void CurrentVisibility::OnEnable() {
    birthTime = Time::time();
    Reset();
}

void CurrentVisibility::OnBecameVisible() {
    secondsBeenNotVisible = 0;
    isVisible = true;
    firstTimeSeen = true;
    if (doDebug) MyDebug::Log(gameObject()->name(), " became visible");
}

void CurrentVisibility::OnBecameInvisible() {
    isVisible = false;
    if (doDebug) MyDebug::Log(gameObject()->name(), " became invisible");
}

void CurrentVisibility::Update() {
    // Until it is first seen the timer stands still, so an object placed out of view is not
    // removed before anyone sees it.
    if (!removeNotVisible || !firstTimeSeen || isVisible) return;
    secondsBeenNotVisible += Time::deltaTime();
    // Seconds add up only while unseen; OnBecameVisible sets them back to zero.
    if (secondsBeenNotVisible <= removeAfter) return;
    Reset();
    gameObject()->SetActive(false);
}
