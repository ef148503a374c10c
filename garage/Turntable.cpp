/*
 * Turns its object about the y axis: at 20 degrees per second, a 0.05-second frame adds 1 degree.
 */
#include "garage/Turntable.h"

#include "engine/core/register.h"
#include "engine/core/time.h"

REGISTER_COMPONENT(Turntable) { t.field("degreesPerSecond", &Turntable::degreesPerSecond); }

void Turntable::Update() { transform()->Rotate({0, degreesPerSecond * eng::Time::unscaledDeltaTime(), 0}); }
