/*
 * Switches a camera on for a short blackout and off again by itself. Blacken sets one deadline in
 * game time and one in real time, and Update calls Lighten once either has passed.
 */
#include "presentation/CameraBlack.h"

#include "engine/core/register.h"
#include "engine/core/time.h"
#include "game/SingleInstance.h"

eng::Handle<CameraBlack> CameraBlack::Instance;

REGISTER_COMPONENT(CameraBlack) {
    t.field("myCam", &CameraBlack::myCam);
    t.field("delay", &CameraBlack::delay);
    t.field("blackened", &CameraBlack::blackened);
    t.op("Blacken", &CameraBlack::Blacken);
    t.op("Lighten", &CameraBlack::Lighten);
}

void CameraBlack::Awake() {
    if (!single_instance::Claim(Instance, this)) return;
}

void CameraBlack::Blacken() {
    // A second call while already black changes nothing, so repeated calls cannot push the
    // deadlines back.
    if (!myCam || blackened) return;
    blackened = true;
    timer = eng::Time::time() + delay;
    realTimer = eng::Time::realtimeSinceStartup() + kRealTimeLimit;
    myCam->setEnabled(true);
}

void CameraBlack::Lighten() {
    if (!myCam) return;
    myCam->setEnabled(false);
    blackened = false;
}

void CameraBlack::Update() {
    if (blackened && (eng::Time::time() > timer || eng::Time::realtimeSinceStartup() > realTimer)) Lighten();
}
