/*
 * Counts the shared instance's `myTime` down by frame time.
 */
#include "game/MyTimer.h"

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/time.h"
#include "game/SingleInstance.h"

eng::Handle<MyTimer> MyTimer::Instance;

REGISTER_COMPONENT(MyTimer) {
    t.field("myTime", &MyTimer::myTime);
    t.op("addTime", &MyTimer::addTime);
}

void MyTimer::Awake() {
    if (!single_instance::Claim(Instance, this, "<color=#ff8800>Removing extra MyTimer</color>")) return;
}

void MyTimer::Update() {
    // The last step can overshoot: 0.01 left less a 0.016 s frame gives -0.006, which the next
    // update sets to 0.
    if (myTime > 0) myTime -= eng::Time::deltaTime();
    else myTime = 0;
}
